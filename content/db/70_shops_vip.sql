-- Stores (store_type 0 normal, 1 arena, 2 expedition, 3 VIP; currency_type 0 gold,
-- 1 diamonds, 2 arena coins, 3 expedition coins; goods kinds are reward type
-- codes) and the VIP purchase tables.

CREATE TABLE normal_store (
  id INTEGER,
  store_type INTEGER,
  refresh_group INTEGER,
  "type" INTEGER,
  item_id INTEGER,
  item_count INTEGER,
  currency_type INTEGER,
  price INTEGER,
  PRIMARY KEY (id)
);
CREATE INDEX normal_store_by_1 ON normal_store (store_type, refresh_group);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (1, 0, 1, 7, 7014, 1, 0, 800);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (2, 0, 1, 7, 7018, 1, 1, 40);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (3, 0, 1, 4, 6015, 1, 0, 2400);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (4, 0, 1, 4, 6022, 2, 1, 80);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (5, 0, 1, 8, 9002, 2, 0, 4000);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (6, 0, 1, 3, 5036, 1, 1, 120);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (7, 0, 2, 7, 7043, 1, 0, 800);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (8, 0, 2, 7, 7047, 1, 1, 40);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (9, 0, 2, 4, 6027, 1, 0, 2400);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (10, 0, 2, 4, 6034, 2, 1, 80);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (11, 0, 2, 8, 9002, 3, 0, 4000);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (12, 0, 2, 3, 5024, 1, 1, 120);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (13, 0, 3, 7, 7006, 1, 0, 800);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (14, 0, 3, 7, 7009, 1, 1, 40);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (15, 0, 3, 4, 6015, 1, 0, 2400);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (16, 0, 3, 4, 6022, 2, 1, 80);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (17, 0, 3, 8, 9002, 4, 0, 4000);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (18, 0, 3, 3, 5036, 1, 1, 120);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (19, 1, 1, 7, 7035, 2, 2, 60);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (20, 1, 1, 7, 7043, 2, 2, 120);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (21, 1, 1, 4, 6022, 1, 2, 180);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (22, 1, 1, 4, 6029, 2, 2, 240);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (23, 1, 1, 8, 9002, 2, 2, 300);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (24, 1, 1, 3, 5031, 1, 2, 360);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (25, 1, 2, 7, 7003, 2, 2, 60);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (26, 1, 2, 7, 7006, 2, 2, 120);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (27, 1, 2, 4, 6034, 1, 2, 180);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (28, 1, 2, 4, 6017, 2, 2, 240);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (29, 1, 2, 8, 9002, 3, 2, 300);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (30, 1, 2, 3, 5019, 1, 2, 360);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (31, 1, 3, 7, 7021, 2, 2, 60);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (32, 1, 3, 7, 7027, 2, 2, 120);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (33, 1, 3, 4, 6022, 1, 2, 180);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (34, 1, 3, 4, 6029, 2, 2, 240);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (35, 1, 3, 8, 9002, 4, 2, 300);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (36, 1, 3, 3, 5031, 1, 2, 360);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (37, 2, 1, 7, 7002, 3, 3, 80);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (38, 2, 1, 7, 7003, 3, 3, 160);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (39, 2, 1, 4, 6029, 1, 3, 240);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (40, 2, 1, 4, 6036, 2, 3, 320);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (41, 2, 1, 8, 9002, 2, 3, 400);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (42, 2, 1, 3, 5032, 1, 3, 480);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (43, 2, 2, 7, 7018, 3, 3, 80);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (44, 2, 2, 7, 7021, 3, 3, 160);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (45, 2, 2, 4, 6017, 1, 3, 240);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (46, 2, 2, 4, 6024, 2, 3, 320);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (47, 2, 2, 8, 9002, 3, 3, 400);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (48, 2, 2, 3, 5020, 1, 3, 480);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (49, 2, 3, 7, 7047, 3, 3, 80);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (50, 2, 3, 7, 7052, 3, 3, 160);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (51, 2, 3, 4, 6029, 1, 3, 240);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (52, 2, 3, 4, 6036, 2, 3, 320);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (53, 2, 3, 8, 9002, 4, 3, 400);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (54, 2, 3, 3, 5032, 1, 3, 480);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (55, 3, 1, 7, 7014, 4, 1, 30);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (56, 3, 1, 7, 7018, 4, 1, 60);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (57, 3, 1, 4, 6036, 1, 1, 90);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (58, 3, 1, 4, 6013, 2, 1, 120);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (59, 3, 1, 8, 9002, 2, 1, 150);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (60, 3, 1, 3, 5033, 1, 1, 180);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (61, 3, 2, 7, 7043, 4, 1, 30);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (62, 3, 2, 7, 7047, 4, 1, 60);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (63, 3, 2, 4, 6024, 1, 1, 90);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (64, 3, 2, 4, 6025, 2, 1, 120);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (65, 3, 2, 8, 9002, 3, 1, 150);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (66, 3, 2, 3, 5021, 1, 1, 180);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (67, 3, 3, 7, 7006, 4, 1, 30);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (68, 3, 3, 7, 7009, 4, 1, 60);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (69, 3, 3, 4, 6036, 1, 1, 90);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (70, 3, 3, 4, 6013, 2, 1, 120);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (71, 3, 3, 8, 9002, 4, 1, 150);
INSERT INTO normal_store (id, store_type, refresh_group, "type", item_id, item_count, currency_type, price) VALUES (72, 3, 3, 3, 5033, 1, 1, 180);

CREATE TABLE buy_gold (
  id INTEGER,
  vip_level INTEGER,
  "group" INTEGER,
  "limit" INTEGER,
  need_diamond INTEGER,
  "count" INTEGER,
  PRIMARY KEY (id)
);
CREATE INDEX buy_gold_by_1 ON buy_gold (vip_level);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (1, 0, 1, 5, 10, 11000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (2, 0, 1, 5, 10, 11000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (3, 0, 1, 5, 10, 11000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (4, 0, 1, 5, 10, 11000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (5, 0, 1, 5, 10, 11000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (6, 1, 2, 7, 20, 12000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (7, 1, 2, 7, 20, 12000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (8, 1, 2, 7, 20, 12000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (9, 1, 2, 7, 20, 12000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (10, 1, 2, 7, 20, 12000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (11, 2, 3, 9, 30, 13000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (12, 2, 3, 9, 30, 13000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (13, 2, 3, 9, 30, 13000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (14, 2, 3, 9, 30, 13000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (15, 2, 3, 9, 30, 13000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (16, 3, 4, 11, 40, 14000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (17, 3, 4, 11, 40, 14000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (18, 3, 4, 11, 40, 14000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (19, 3, 4, 11, 40, 14000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (20, 3, 4, 11, 40, 14000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (21, 4, 5, 13, 50, 15000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (22, 4, 5, 13, 50, 15000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (23, 4, 5, 13, 50, 15000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (24, 4, 5, 13, 50, 15000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (25, 4, 5, 13, 50, 15000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (26, 5, 6, 15, 60, 16000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (27, 5, 6, 15, 60, 16000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (28, 5, 6, 15, 60, 16000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (29, 5, 6, 15, 60, 16000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (30, 5, 6, 15, 60, 16000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (31, 6, 7, 17, 70, 17000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (32, 6, 7, 17, 70, 17000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (33, 6, 7, 17, 70, 17000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (34, 6, 7, 17, 70, 17000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (35, 6, 7, 17, 70, 17000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (36, 7, 8, 19, 80, 18000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (37, 7, 8, 19, 80, 18000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (38, 7, 8, 19, 80, 18000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (39, 7, 8, 19, 80, 18000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (40, 7, 8, 19, 80, 18000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (41, 8, 9, 21, 90, 19000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (42, 8, 9, 21, 90, 19000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (43, 8, 9, 21, 90, 19000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (44, 8, 9, 21, 90, 19000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (45, 8, 9, 21, 90, 19000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (46, 9, 10, 23, 100, 20000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (47, 9, 10, 23, 100, 20000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (48, 9, 10, 23, 100, 20000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (49, 9, 10, 23, 100, 20000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (50, 9, 10, 23, 100, 20000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (51, 10, 11, 25, 110, 21000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (52, 10, 11, 25, 110, 21000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (53, 10, 11, 25, 110, 21000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (54, 10, 11, 25, 110, 21000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (55, 10, 11, 25, 110, 21000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (56, 11, 12, 27, 120, 22000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (57, 11, 12, 27, 120, 22000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (58, 11, 12, 27, 120, 22000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (59, 11, 12, 27, 120, 22000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (60, 11, 12, 27, 120, 22000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (61, 12, 13, 29, 130, 23000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (62, 12, 13, 29, 130, 23000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (63, 12, 13, 29, 130, 23000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (64, 12, 13, 29, 130, 23000);
INSERT INTO buy_gold (id, vip_level, "group", "limit", need_diamond, "count") VALUES (65, 12, 13, 29, 130, 23000);

CREATE TABLE buy_energy (
  id INTEGER,
  vip_level INTEGER,
  need_diamond INTEGER,
  "count" INTEGER,
  PRIMARY KEY (id)
);
INSERT INTO buy_energy (id, vip_level, need_diamond, "count") VALUES (1, -1, 50, 120);
INSERT INTO buy_energy (id, vip_level, need_diamond, "count") VALUES (2, 0, 50, 120);
INSERT INTO buy_energy (id, vip_level, need_diamond, "count") VALUES (3, 1, 100, 120);
INSERT INTO buy_energy (id, vip_level, need_diamond, "count") VALUES (4, 2, 100, 120);
INSERT INTO buy_energy (id, vip_level, need_diamond, "count") VALUES (5, 3, 150, 120);
INSERT INTO buy_energy (id, vip_level, need_diamond, "count") VALUES (6, 4, 150, 120);
INSERT INTO buy_energy (id, vip_level, need_diamond, "count") VALUES (7, 5, 200, 120);
INSERT INTO buy_energy (id, vip_level, need_diamond, "count") VALUES (8, 6, 200, 120);
INSERT INTO buy_energy (id, vip_level, need_diamond, "count") VALUES (9, 7, 250, 120);
INSERT INTO buy_energy (id, vip_level, need_diamond, "count") VALUES (10, 8, 250, 120);
INSERT INTO buy_energy (id, vip_level, need_diamond, "count") VALUES (11, 9, 300, 120);
INSERT INTO buy_energy (id, vip_level, need_diamond, "count") VALUES (12, 10, 300, 120);
INSERT INTO buy_energy (id, vip_level, need_diamond, "count") VALUES (13, 11, 350, 120);
INSERT INTO buy_energy (id, vip_level, need_diamond, "count") VALUES (14, 12, 350, 120);

CREATE TABLE buy_skill_point (
  id INTEGER,
  vip_level INTEGER,
  "limit" INTEGER,
  need_diamond INTEGER,
  "count" INTEGER,
  PRIMARY KEY (id)
);
INSERT INTO buy_skill_point (id, vip_level, "limit", need_diamond, "count") VALUES (1, 0, 3, 20, 10);
INSERT INTO buy_skill_point (id, vip_level, "limit", need_diamond, "count") VALUES (2, 1, 4, 20, 10);
INSERT INTO buy_skill_point (id, vip_level, "limit", need_diamond, "count") VALUES (3, 2, 5, 20, 10);
INSERT INTO buy_skill_point (id, vip_level, "limit", need_diamond, "count") VALUES (4, 3, 6, 20, 10);
INSERT INTO buy_skill_point (id, vip_level, "limit", need_diamond, "count") VALUES (5, 4, 7, 20, 10);
INSERT INTO buy_skill_point (id, vip_level, "limit", need_diamond, "count") VALUES (6, 5, 8, 20, 10);
INSERT INTO buy_skill_point (id, vip_level, "limit", need_diamond, "count") VALUES (7, 6, 9, 20, 10);
INSERT INTO buy_skill_point (id, vip_level, "limit", need_diamond, "count") VALUES (8, 7, 10, 20, 10);
INSERT INTO buy_skill_point (id, vip_level, "limit", need_diamond, "count") VALUES (9, 8, 11, 20, 10);
INSERT INTO buy_skill_point (id, vip_level, "limit", need_diamond, "count") VALUES (10, 9, 12, 20, 10);
INSERT INTO buy_skill_point (id, vip_level, "limit", need_diamond, "count") VALUES (11, 10, 13, 20, 10);
INSERT INTO buy_skill_point (id, vip_level, "limit", need_diamond, "count") VALUES (12, 11, 14, 20, 10);
INSERT INTO buy_skill_point (id, vip_level, "limit", need_diamond, "count") VALUES (13, 12, 15, 20, 10);

-- The price of the day's n-th arena battle purchase (five battles each); VIP
-- level v buys v + 1 times a day, so the highest level (12) needs 13 rows.
CREATE TABLE buy_pvp_point (
  id INTEGER,
  need_diamond INTEGER,
  PRIMARY KEY (id)
);
INSERT INTO buy_pvp_point (id, need_diamond) VALUES (1, 50);
INSERT INTO buy_pvp_point (id, need_diamond) VALUES (2, 100);
INSERT INTO buy_pvp_point (id, need_diamond) VALUES (3, 150);
INSERT INTO buy_pvp_point (id, need_diamond) VALUES (4, 200);
INSERT INTO buy_pvp_point (id, need_diamond) VALUES (5, 250);
INSERT INTO buy_pvp_point (id, need_diamond) VALUES (6, 300);
INSERT INTO buy_pvp_point (id, need_diamond) VALUES (7, 350);
INSERT INTO buy_pvp_point (id, need_diamond) VALUES (8, 400);
INSERT INTO buy_pvp_point (id, need_diamond) VALUES (9, 450);
INSERT INTO buy_pvp_point (id, need_diamond) VALUES (10, 500);
INSERT INTO buy_pvp_point (id, need_diamond) VALUES (11, 500);
INSERT INTO buy_pvp_point (id, need_diamond) VALUES (12, 500);
INSERT INTO buy_pvp_point (id, need_diamond) VALUES (13, 500);

CREATE TABLE vip_info_1 (
  id INTEGER,
  "1_label" TEXT,
  "2_label" TEXT,
  "3_label" TEXT,
  "4_label" TEXT,
  "5_label" TEXT,
  "6_label" TEXT,
  "7_label" TEXT,
  "8_label" TEXT,
  "9_label" TEXT,
  PRIMARY KEY (id)
);
INSERT INTO vip_info_1 (id, "1_label", "2_label", "3_label", "4_label", "5_label", "6_label", "8_label", "9_label") VALUES (0, '每日可购买金币5次', '每日可购买体力2次', '每日可购买技能点3次', '每日可购买竞技点1次', '达到VIP1开启扫荡', '达到VIP4开启神秘商店', '远征奖励增加0%', 'VIP0专属头像框');
INSERT INTO vip_info_1 (id, "1_label", "2_label", "3_label", "4_label", "5_label", "6_label", "8_label", "9_label") VALUES (1, '每日可购买金币7次', '每日可购买体力3次', '每日可购买技能点4次', '每日可购买竞技点2次', '开启扫荡功能', '达到VIP4开启神秘商店', '远征奖励增加5%', 'VIP1专属头像框');
INSERT INTO vip_info_1 (id, "1_label", "2_label", "3_label", "4_label", "5_label", "6_label", "7_label", "8_label", "9_label") VALUES (2, '每日可购买金币9次', '每日可购买体力4次', '每日可购买技能点5次', '每日可购买竞技点3次', '开启扫荡功能', '达到VIP4开启神秘商店', '签到奖励翻倍', '远征奖励增加10%', 'VIP2专属头像框');
INSERT INTO vip_info_1 (id, "1_label", "2_label", "3_label", "4_label", "5_label", "6_label", "7_label", "8_label", "9_label") VALUES (3, '每日可购买金币11次', '每日可购买体力5次', '每日可购买技能点6次', '每日可购买竞技点4次', '开启扫荡功能', '达到VIP4开启神秘商店', '签到奖励翻倍', '远征奖励增加15%', 'VIP3专属头像框');
INSERT INTO vip_info_1 (id, "1_label", "2_label", "3_label", "4_label", "5_label", "6_label", "7_label", "8_label", "9_label") VALUES (4, '每日可购买金币13次', '每日可购买体力6次', '每日可购买技能点7次', '每日可购买竞技点5次', '开启扫荡功能', '开启神秘商店', '签到奖励翻倍', '远征奖励增加20%', 'VIP4专属头像框');
INSERT INTO vip_info_1 (id, "1_label", "2_label", "3_label", "4_label", "5_label", "6_label", "7_label", "8_label", "9_label") VALUES (5, '每日可购买金币15次', '每日可购买体力7次', '每日可购买技能点8次', '每日可购买竞技点6次', '开启扫荡功能', '开启神秘商店', '签到奖励翻倍', '远征奖励增加25%', 'VIP5专属头像框');
INSERT INTO vip_info_1 (id, "1_label", "2_label", "3_label", "4_label", "5_label", "6_label", "7_label", "8_label", "9_label") VALUES (6, '每日可购买金币17次', '每日可购买体力8次', '每日可购买技能点9次', '每日可购买竞技点7次', '开启扫荡功能', '开启神秘商店', '签到奖励翻倍', '远征奖励增加30%', 'VIP6专属头像框');
INSERT INTO vip_info_1 (id, "1_label", "2_label", "3_label", "4_label", "5_label", "6_label", "7_label", "8_label", "9_label") VALUES (7, '每日可购买金币19次', '每日可购买体力9次', '每日可购买技能点10次', '每日可购买竞技点8次', '开启扫荡功能', '开启神秘商店', '签到奖励翻倍', '远征奖励增加35%', 'VIP7专属头像框');
INSERT INTO vip_info_1 (id, "1_label", "2_label", "3_label", "4_label", "5_label", "6_label", "7_label", "8_label", "9_label") VALUES (8, '每日可购买金币21次', '每日可购买体力10次', '每日可购买技能点11次', '每日可购买竞技点9次', '开启扫荡功能', '开启神秘商店', '签到奖励翻倍', '远征奖励增加40%', 'VIP8专属头像框');
INSERT INTO vip_info_1 (id, "1_label", "2_label", "3_label", "4_label", "5_label", "6_label", "7_label", "8_label", "9_label") VALUES (9, '每日可购买金币23次', '每日可购买体力11次', '每日可购买技能点12次', '每日可购买竞技点10次', '开启扫荡功能', '开启神秘商店', '签到奖励翻倍', '远征奖励增加45%', 'VIP9专属头像框');
INSERT INTO vip_info_1 (id, "1_label", "2_label", "3_label", "4_label", "5_label", "6_label", "7_label", "8_label", "9_label") VALUES (10, '每日可购买金币25次', '每日可购买体力12次', '每日可购买技能点13次', '每日可购买竞技点11次', '开启扫荡功能', '开启神秘商店', '签到奖励翻倍', '远征奖励增加50%', 'VIP10专属头像框');
INSERT INTO vip_info_1 (id, "1_label", "2_label", "3_label", "4_label", "5_label", "6_label", "7_label", "8_label", "9_label") VALUES (11, '每日可购买金币27次', '每日可购买体力13次', '每日可购买技能点14次', '每日可购买竞技点12次', '开启扫荡功能', '开启神秘商店', '签到奖励翻倍', '远征奖励增加55%', 'VIP11专属头像框');
INSERT INTO vip_info_1 (id, "1_label", "2_label", "3_label", "4_label", "5_label", "6_label", "7_label", "8_label", "9_label") VALUES (12, '每日可购买金币29次', '每日可购买体力14次', '每日可购买技能点15次', '每日可购买竞技点13次', '开启扫荡功能', '开启神秘商店', '签到奖励翻倍', '远征奖励增加60%', 'VIP12专属头像框');
