-- Game tuning as key/value texts.
--
-- Starting state of a new account (the game server reads these when it creates
-- an account): new_user_level, new_user_exp, new_user_golds, new_user_diamond,
-- new_user_energy, new_user_vip_level, new_user_skill_point; new_user_heroes is a
-- comma-separated list of hero ids, each given at level 1, star 1, colour 1 with
-- the skills of its open slots at level 1; new_user_items is a comma-separated
-- list of item_id:count bag entries.

CREATE TABLE game_config (
  "key" TEXT,
  "value" TEXT,
  PRIMARY KEY ("key")
);
INSERT INTO game_config ("key", "value") VALUES ('refresh_energy', '12:00:00,14:00:00,18:00:00,20:00:00');
INSERT INTO game_config ("key", "value") VALUES ('energy_automatic_add', '300');
INSERT INTO game_config ("key", "value") VALUES ('luck_draw_gold_cost', '10000');
INSERT INTO game_config ("key", "value") VALUES ('luck_draw_diamon_cost', '280');
INSERT INTO game_config ("key", "value") VALUES ('luck_draw_gold_seconds', '600');
INSERT INTO game_config ("key", "value") VALUES ('luck_draw_diamond_seconds', '172800');
INSERT INTO game_config ("key", "value") VALUES ('ten_draw_discount', '0.9');
INSERT INTO game_config ("key", "value") VALUES ('hot_hero_broken_diamond', '100');
INSERT INTO game_config ("key", "value") VALUES ('week_hot_hero_broken', '7035');
INSERT INTO game_config ("key", "value") VALUES ('free_pvp_point', '5');
INSERT INTO game_config ("key", "value") VALUES ('cancel_pvp_cooldown_diamond', '50');
INSERT INTO game_config ("key", "value") VALUES ('max_reward_rank', '5000');
INSERT INTO game_config ("key", "value") VALUES ('refresh_store_diamond', '20');
INSERT INTO game_config ("key", "value") VALUES ('refresh_store_time', '09:00:00,12:00:00,18:00:00,21:00:00');
INSERT INTO game_config ("key", "value") VALUES ('mail_pvp_rank_title', '竞技场排名奖励');
INSERT INTO game_config ("key", "value") VALUES ('mail_pvp_rank_sender', '竞技场管理员');
INSERT INTO game_config ("key", "value") VALUES ('mail_pvp_rank_art', 'mail_pvp.png');
INSERT INTO game_config ("key", "value") VALUES ('mail_pvp_rank_info', '恭喜你在竞技场中取得优异排名，请领取奖励。');
INSERT INTO game_config ("key", "value") VALUES ('newbee_levelId_one', '1003');
INSERT INTO game_config ("key", "value") VALUES ('newbee_levelId_tow', '1006');
INSERT INTO game_config ("key", "value") VALUES ('new_user_level', '1');
INSERT INTO game_config ("key", "value") VALUES ('new_user_exp', '0');
INSERT INTO game_config ("key", "value") VALUES ('new_user_golds', '20000');
INSERT INTO game_config ("key", "value") VALUES ('new_user_diamond', '300');
INSERT INTO game_config ("key", "value") VALUES ('new_user_energy', '60');
INSERT INTO game_config ("key", "value") VALUES ('new_user_vip_level', '0');
INSERT INTO game_config ("key", "value") VALUES ('new_user_skill_point', '10');
INSERT INTO game_config ("key", "value") VALUES ('new_user_heroes', '6');
INSERT INTO game_config ("key", "value") VALUES ('new_user_items', '9001:5,13001:2');
INSERT INTO game_config ("key", "value") VALUES ('max_skill_point', '20');
INSERT INTO game_config ("key", "value") VALUES ('skill_point_seconds', '300');
INSERT INTO game_config ("key", "value") VALUES ('pve_reset_count', '1');
