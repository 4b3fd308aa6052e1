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
INSERT INTO game_config ("key", "value") VALUES ('refresh_energy', '12:00:00,14:00:00,18:00:00,20:00:00');  -- energy gift times of day, ascending
INSERT INTO game_config ("key", "value") VALUES ('energy_automatic_add', '300');  -- seconds per energy point
INSERT INTO game_config ("key", "value") VALUES ('luck_draw_gold_cost', '10000');  -- one gold draw
INSERT INTO game_config ("key", "value") VALUES ('luck_draw_diamon_cost', '280');  -- one diamond draw
INSERT INTO game_config ("key", "value") VALUES ('luck_draw_gold_seconds', '600');  -- free gold draw cool-down
INSERT INTO game_config ("key", "value") VALUES ('luck_draw_diamond_seconds', '172800');  -- free diamond draw cool-down
INSERT INTO game_config ("key", "value") VALUES ('ten_draw_discount', '0.9');  -- ten draws cost factor x 10 one-draw prices
INSERT INTO game_config ("key", "value") VALUES ('hot_hero_broken_diamond', '100');  -- one hot draw
INSERT INTO game_config ("key", "value") VALUES ('week_hot_hero_broken', '7035');  -- fragment shown first in the hot draw
INSERT INTO game_config ("key", "value") VALUES ('free_pvp_point', '5');  -- free arena challenges per day
INSERT INTO game_config ("key", "value") VALUES ('cancel_pvp_cooldown_diamond', '50');  -- diamonds to cancel the arena cool-down
INSERT INTO game_config ("key", "value") VALUES ('max_reward_rank', '5000');  -- worst rank that still earns daily arena rewards
INSERT INTO game_config ("key", "value") VALUES ('refresh_store_diamond', '20');  -- diamonds for a paid store refresh
INSERT INTO game_config ("key", "value") VALUES ('refresh_store_time', '09:00:00,12:00:00,18:00:00,21:00:00');  -- free normal store refresh times
INSERT INTO game_config ("key", "value") VALUES ('mail_pvp_rank_title', '竞技场排名奖励');  -- arena rank mail title
INSERT INTO game_config ("key", "value") VALUES ('mail_pvp_rank_sender', '竞技场管理员');  -- arena rank mail sender
INSERT INTO game_config ("key", "value") VALUES ('mail_pvp_rank_art', 'mail_pvp.png');  -- arena rank mail picture
INSERT INTO game_config ("key", "value") VALUES ('mail_pvp_rank_info', '恭喜你在竞技场中取得优异排名，请领取奖励。');  -- arena rank mail text
INSERT INTO game_config ("key", "value") VALUES ('welcome_mail_title', '欢迎来到游戏');  -- first-day system mail: title
INSERT INTO game_config ("key", "value") VALUES ('welcome_mail_text', '主公，欢迎来到游戏！这是为你准备的见面礼，请收下。');  -- first-day system mail: text
INSERT INTO game_config ("key", "value") VALUES ('welcome_mail_sender', '系统');  -- first-day system mail: sender
INSERT INTO game_config ("key", "value") VALUES ('welcome_mail_art', 'mail.png');  -- first-day system mail: picture under item/
INSERT INTO game_config ("key", "value") VALUES ('welcome_mail_items', '0:0:1000,8:0:50,5:9001:2');  -- first-day system mail: attachments type:id:count (0 gold, 8 diamonds, 9 arena coins, 10 expedition coins, else an item)
INSERT INTO game_config ("key", "value") VALUES ('newbee_levelId_one', '1003');  -- first clear starts the task tour
INSERT INTO game_config ("key", "value") VALUES ('newbee_levelId_tow', '1006');  -- first clear starts the store tour
INSERT INTO game_config ("key", "value") VALUES ('new_user_level', '1');  -- new account: player level
INSERT INTO game_config ("key", "value") VALUES ('new_user_exp', '0');  -- new account: player experience
INSERT INTO game_config ("key", "value") VALUES ('new_user_golds', '20000');  -- new account: gold
INSERT INTO game_config ("key", "value") VALUES ('new_user_diamond', '300');  -- new account: diamonds
INSERT INTO game_config ("key", "value") VALUES ('new_user_energy', '60');  -- new account: energy
INSERT INTO game_config ("key", "value") VALUES ('new_user_vip_level', '0');  -- new account: VIP level
INSERT INTO game_config ("key", "value") VALUES ('new_user_skill_point', '10');  -- new account: skill points
INSERT INTO game_config ("key", "value") VALUES ('new_user_heroes', '6');  -- new account: hero ids, comma-separated; each at level 1, star 1, colour 1, skills of open slots at level 1
INSERT INTO game_config ("key", "value") VALUES ('new_user_items', '9001:5,13001:2,5001:1');  -- new account: bag entries item_id:count, comma-separated; 5001 is the slot-1 equipment of the guide heroes, which the guide has the player put on
INSERT INTO game_config ("key", "value") VALUES ('skill_point_automatic_add', '300');  -- seconds per skill point
INSERT INTO game_config ("key", "value") VALUES ('luck_draw_gold_free_count', '5');  -- free gold draws per day
INSERT INTO game_config ("key", "value") VALUES ('luck_draw_diamond_free_count', '1');  -- free diamond draws per day
INSERT INTO game_config ("key", "value") VALUES ('pve_reset_count', '1');  -- expedition resets per day
