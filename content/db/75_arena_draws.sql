-- Arena rank rewards (general reward codes) and draw tables. luck_draw has item
-- codes of its own: 0 an equipment, 4 a hero fragment, any other value an item.

CREATE TABLE pvp_day_rank_reward (
  id INTEGER,
  "rank" INTEGER,
  item_type_1 INTEGER,
  item_id_1 INTEGER,
  item_count_1 INTEGER,
  item_type_2 INTEGER,
  item_id_2 INTEGER,
  item_count_2 INTEGER,
  item_type_3 INTEGER,
  item_id_3 INTEGER,
  item_count_3 INTEGER,
  item_type_4 INTEGER,
  item_id_4 INTEGER,
  item_count_4 INTEGER,
  item_type_5 INTEGER,
  item_id_5 INTEGER,
  item_count_5 INTEGER,
  PRIMARY KEY (id)
);
INSERT INTO pvp_day_rank_reward (id, "rank", item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2, item_type_3, item_id_3, item_count_3, item_type_4, item_id_4, item_count_4, item_type_5, item_id_5, item_count_5) VALUES (1, 1, 9, 0, 500, 0, 0, 100000, 8, 9003, 5, 4, 6038, 5, 7, 7035, 9);
INSERT INTO pvp_day_rank_reward (id, "rank", item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2, item_type_3, item_id_3, item_count_3, item_type_4, item_id_4, item_count_4, item_type_5, item_id_5, item_count_5) VALUES (2, 2, 9, 0, 250, 0, 0, 50000, 8, 9003, 4, 4, 6039, 4, 7, 7035, 8);
INSERT INTO pvp_day_rank_reward (id, "rank", item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2, item_type_3, item_id_3, item_count_3, item_type_4, item_id_4, item_count_4, item_type_5, item_id_5, item_count_5) VALUES (3, 3, 9, 0, 166, 0, 0, 33333, 8, 9003, 4, 4, 6040, 4, 7, 7035, 7);
INSERT INTO pvp_day_rank_reward (id, "rank", item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2, item_type_3, item_id_3, item_count_3, item_type_4, item_id_4, item_count_4, item_type_5, item_id_5, item_count_5) VALUES (4, 10, 9, 0, 125, 0, 0, 25000, 8, 9003, 3, 4, 6041, 3, 7, 7035, 6);
INSERT INTO pvp_day_rank_reward (id, "rank", item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2, item_type_3, item_id_3, item_count_3, item_type_4, item_id_4, item_count_4, item_type_5, item_id_5, item_count_5) VALUES (5, 50, 9, 0, 100, 0, 0, 20000, 8, 9003, 3, 4, 6042, 3, 7, 7035, 5);
INSERT INTO pvp_day_rank_reward (id, "rank", item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2, item_type_3, item_id_3, item_count_3, item_type_4, item_id_4, item_count_4, item_type_5, item_id_5, item_count_5) VALUES (6, 100, 9, 0, 83, 0, 0, 16666, 8, 9003, 2, 4, 6037, 2, 7, 7035, 4);
INSERT INTO pvp_day_rank_reward (id, "rank", item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2, item_type_3, item_id_3, item_count_3, item_type_4, item_id_4, item_count_4, item_type_5, item_id_5, item_count_5) VALUES (7, 500, 9, 0, 71, 0, 0, 14285, 8, 9003, 2, 4, 6038, 2, 7, 7035, 3);
INSERT INTO pvp_day_rank_reward (id, "rank", item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2, item_type_3, item_id_3, item_count_3, item_type_4, item_id_4, item_count_4, item_type_5, item_id_5, item_count_5) VALUES (8, 1000, 9, 0, 62, 0, 0, 12500, 8, 9003, 1, 4, 6039, 1, 7, 7035, 2);
INSERT INTO pvp_day_rank_reward (id, "rank", item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2, item_type_3, item_id_3, item_count_3, item_type_4, item_id_4, item_count_4, item_type_5, item_id_5, item_count_5) VALUES (9, 5000, 9, 0, 55, 0, 0, 11111, 8, 9003, 1, 4, 6040, 1, 7, 7035, 1);

CREATE TABLE pvp_up_rank_reward (
  id INTEGER,
  item_type_1 INTEGER,
  item_id_1 INTEGER,
  item_count_1 INTEGER,
  item_type_2 INTEGER,
  item_id_2 INTEGER,
  item_count_2 INTEGER,
  item_type_3 INTEGER,
  item_id_3 INTEGER,
  item_count_3 INTEGER,
  item_type_4 INTEGER,
  item_id_4 INTEGER,
  item_count_4 INTEGER,
  item_type_5 INTEGER,
  item_id_5 INTEGER,
  item_count_5 INTEGER,
  PRIMARY KEY (id)
);
INSERT INTO pvp_up_rank_reward (id, item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2, item_type_3, item_id_3, item_count_3, item_type_4, item_id_4, item_count_4, item_type_5, item_id_5, item_count_5) VALUES (1, 9, 0, 10, 0, 0, 2000, 8, 9001, 1, 0, 0, 0, 0, 0, 0);
INSERT INTO pvp_up_rank_reward (id, item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2, item_type_3, item_id_3, item_count_3, item_type_4, item_id_4, item_count_4, item_type_5, item_id_5, item_count_5) VALUES (2, 9, 0, 20, 0, 0, 4000, 8, 9001, 2, 0, 0, 0, 0, 0, 0);
INSERT INTO pvp_up_rank_reward (id, item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2, item_type_3, item_id_3, item_count_3, item_type_4, item_id_4, item_count_4, item_type_5, item_id_5, item_count_5) VALUES (3, 9, 0, 30, 0, 0, 6000, 8, 9001, 3, 0, 0, 0, 0, 0, 0);
INSERT INTO pvp_up_rank_reward (id, item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2, item_type_3, item_id_3, item_count_3, item_type_4, item_id_4, item_count_4, item_type_5, item_id_5, item_count_5) VALUES (4, 9, 0, 40, 0, 0, 8000, 8, 9001, 4, 0, 0, 0, 0, 0, 0);
INSERT INTO pvp_up_rank_reward (id, item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2, item_type_3, item_id_3, item_count_3, item_type_4, item_id_4, item_count_4, item_type_5, item_id_5, item_count_5) VALUES (5, 9, 0, 50, 0, 0, 10000, 8, 9001, 5, 0, 0, 0, 0, 0, 0);
INSERT INTO pvp_up_rank_reward (id, item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2, item_type_3, item_id_3, item_count_3, item_type_4, item_id_4, item_count_4, item_type_5, item_id_5, item_count_5) VALUES (6, 9, 0, 60, 0, 0, 12000, 8, 9001, 6, 0, 0, 0, 0, 0, 0);
INSERT INTO pvp_up_rank_reward (id, item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2, item_type_3, item_id_3, item_count_3, item_type_4, item_id_4, item_count_4, item_type_5, item_id_5, item_count_5) VALUES (7, 9, 0, 70, 0, 0, 14000, 8, 9001, 7, 0, 0, 0, 0, 0, 0);
INSERT INTO pvp_up_rank_reward (id, item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2, item_type_3, item_id_3, item_count_3, item_type_4, item_id_4, item_count_4, item_type_5, item_id_5, item_count_5) VALUES (8, 9, 0, 80, 0, 0, 16000, 8, 9001, 8, 0, 0, 0, 0, 0, 0);
INSERT INTO pvp_up_rank_reward (id, item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2, item_type_3, item_id_3, item_count_3, item_type_4, item_id_4, item_count_4, item_type_5, item_id_5, item_count_5) VALUES (9, 9, 0, 90, 0, 0, 18000, 8, 9001, 9, 0, 0, 0, 0, 0, 0);
INSERT INTO pvp_up_rank_reward (id, item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2, item_type_3, item_id_3, item_count_3, item_type_4, item_id_4, item_count_4, item_type_5, item_id_5, item_count_5) VALUES (10, 9, 0, 100, 0, 0, 20000, 8, 9001, 10, 0, 0, 0, 0, 0, 0);

CREATE TABLE luck_draw (
  id INTEGER,
  item_type INTEGER,
  item_id INTEGER,
  item_count INTEGER,
  draw_type TEXT,  -- the draws that can give the row: 'normal' (gold) or 'diamond'
  weight INTEGER,  -- its chance against the other rows of those draws
  PRIMARY KEY (id)
);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (1, 4, 7001, 2, 'normal', 2);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (2, 4, 7002, 2, 'normal', 2);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (3, 4, 7003, 2, 'normal', 2);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (4, 4, 7006, 2, 'normal', 2);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (5, 4, 7009, 2, 'normal', 2);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (6, 4, 7011, 2, 'normal', 2);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (7, 4, 7014, 2, 'normal', 2);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (8, 4, 7018, 2, 'normal', 2);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (9, 4, 7021, 2, 'normal', 2);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (10, 4, 7027, 2, 'normal', 2);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (11, 4, 7030, 2, 'normal', 2);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (12, 4, 7035, 2, 'normal', 2);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (13, 4, 7043, 2, 'normal', 2);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (14, 4, 7047, 2, 'normal', 2);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (15, 4, 7052, 2, 'normal', 2);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (16, 1, 9001, 2, 'normal', 6);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (17, 1, 9002, 1, 'normal', 6);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (18, 1, 6015, 3, 'normal', 6);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (19, 1, 6022, 3, 'normal', 6);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (20, 1, 6029, 2, 'normal', 6);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (21, 0, 5019, 1, 'normal', 3);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (22, 0, 5020, 1, 'normal', 3);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (23, 0, 5021, 1, 'normal', 3);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (24, 4, 7001, 5, 'diamond', 4);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (25, 4, 7002, 5, 'diamond', 4);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (26, 4, 7003, 5, 'diamond', 4);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (27, 4, 7006, 5, 'diamond', 4);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (28, 4, 7009, 5, 'diamond', 4);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (29, 4, 7011, 5, 'diamond', 4);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (30, 4, 7014, 5, 'diamond', 4);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (31, 4, 7018, 5, 'diamond', 4);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (32, 4, 7021, 5, 'diamond', 4);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (33, 4, 7027, 5, 'diamond', 4);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (34, 4, 7030, 5, 'diamond', 4);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (35, 4, 7035, 5, 'diamond', 4);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (36, 4, 7043, 5, 'diamond', 4);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (37, 4, 7047, 5, 'diamond', 4);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (38, 4, 7052, 5, 'diamond', 4);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (39, 4, 7011, 10, 'diamond', 1);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (40, 4, 7018, 10, 'diamond', 1);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (41, 4, 7027, 10, 'diamond', 1);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (42, 4, 7035, 10, 'diamond', 1);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (43, 4, 7052, 10, 'diamond', 1);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (44, 1, 9002, 3, 'diamond', 5);
INSERT INTO luck_draw (id, item_type, item_id, item_count, draw_type, weight) VALUES (45, 1, 9003, 1, 'diamond', 5);

CREATE TABLE vip_luck_draw (
  id INTEGER,  -- weekday x 3 - 2 to weekday x 3 (Monday 1 ... Sunday 7): the day's three hot heroes
  hero_broken INTEGER,
  PRIMARY KEY (id)
);
INSERT INTO vip_luck_draw (id, hero_broken) VALUES (1, 7001);
INSERT INTO vip_luck_draw (id, hero_broken) VALUES (2, 7002);
INSERT INTO vip_luck_draw (id, hero_broken) VALUES (3, 7003);
INSERT INTO vip_luck_draw (id, hero_broken) VALUES (4, 7006);
INSERT INTO vip_luck_draw (id, hero_broken) VALUES (5, 7009);
INSERT INTO vip_luck_draw (id, hero_broken) VALUES (6, 7011);
INSERT INTO vip_luck_draw (id, hero_broken) VALUES (7, 7014);
INSERT INTO vip_luck_draw (id, hero_broken) VALUES (8, 7018);
INSERT INTO vip_luck_draw (id, hero_broken) VALUES (9, 7021);
INSERT INTO vip_luck_draw (id, hero_broken) VALUES (10, 7027);
INSERT INTO vip_luck_draw (id, hero_broken) VALUES (11, 7030);
INSERT INTO vip_luck_draw (id, hero_broken) VALUES (12, 7035);
INSERT INTO vip_luck_draw (id, hero_broken) VALUES (13, 7043);
INSERT INTO vip_luck_draw (id, hero_broken) VALUES (14, 7047);
INSERT INTO vip_luck_draw (id, hero_broken) VALUES (15, 7052);
INSERT INTO vip_luck_draw (id, hero_broken) VALUES (16, 7001);
INSERT INTO vip_luck_draw (id, hero_broken) VALUES (17, 7002);
INSERT INTO vip_luck_draw (id, hero_broken) VALUES (18, 7003);
INSERT INTO vip_luck_draw (id, hero_broken) VALUES (19, 7006);
INSERT INTO vip_luck_draw (id, hero_broken) VALUES (20, 7009);
INSERT INTO vip_luck_draw (id, hero_broken) VALUES (21, 7011);
