-- The expedition: fifteen stages, each with a background and a reward box.

CREATE TABLE pve_battle_map (
  id INTEGER,
  battle_map TEXT,
  PRIMARY KEY (id)
);
INSERT INTO pve_battle_map (id, battle_map) VALUES (1, 'pve_map_1');
INSERT INTO pve_battle_map (id, battle_map) VALUES (2, 'pve_map_2');
INSERT INTO pve_battle_map (id, battle_map) VALUES (3, 'pve_map_3');
INSERT INTO pve_battle_map (id, battle_map) VALUES (4, 'pve_map_4');
INSERT INTO pve_battle_map (id, battle_map) VALUES (5, 'pve_map_5');
INSERT INTO pve_battle_map (id, battle_map) VALUES (6, 'pve_map_1');
INSERT INTO pve_battle_map (id, battle_map) VALUES (7, 'pve_map_2');
INSERT INTO pve_battle_map (id, battle_map) VALUES (8, 'pve_map_3');
INSERT INTO pve_battle_map (id, battle_map) VALUES (9, 'pve_map_4');
INSERT INTO pve_battle_map (id, battle_map) VALUES (10, 'pve_map_5');
INSERT INTO pve_battle_map (id, battle_map) VALUES (11, 'pve_map_1');
INSERT INTO pve_battle_map (id, battle_map) VALUES (12, 'pve_map_2');
INSERT INTO pve_battle_map (id, battle_map) VALUES (13, 'pve_map_3');
INSERT INTO pve_battle_map (id, battle_map) VALUES (14, 'pve_map_4');
INSERT INTO pve_battle_map (id, battle_map) VALUES (15, 'pve_map_5');

CREATE TABLE pve_check_point_reward (
  id INTEGER,
  item_type_1 INTEGER,
  item_id_1 INTEGER,
  item_count_1 INTEGER,
  item_type_2 INTEGER,
  item_id_2 INTEGER,
  item_count_2 INTEGER,
  PRIMARY KEY (id)
);
INSERT INTO pve_check_point_reward (id, item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (1, 0, 0, 2500, 8, 9002, 1);
INSERT INTO pve_check_point_reward (id, item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (2, 0, 0, 3000, 8, 9002, 1);
INSERT INTO pve_check_point_reward (id, item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (3, 0, 0, 3500, 7, 7006, 1);
INSERT INTO pve_check_point_reward (id, item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (4, 0, 0, 4000, 8, 9002, 1);
INSERT INTO pve_check_point_reward (id, item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (5, 0, 0, 4500, 8, 9002, 2);
INSERT INTO pve_check_point_reward (id, item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (6, 0, 0, 5000, 7, 7014, 2);
INSERT INTO pve_check_point_reward (id, item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (7, 0, 0, 5500, 8, 9002, 2);
INSERT INTO pve_check_point_reward (id, item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (8, 0, 0, 6000, 8, 9002, 2);
INSERT INTO pve_check_point_reward (id, item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (9, 0, 0, 6500, 7, 7027, 2);
INSERT INTO pve_check_point_reward (id, item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (10, 0, 0, 7000, 8, 9002, 3);
INSERT INTO pve_check_point_reward (id, item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (11, 0, 0, 7500, 8, 9002, 3);
INSERT INTO pve_check_point_reward (id, item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (12, 0, 0, 8000, 7, 7043, 3);
INSERT INTO pve_check_point_reward (id, item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (13, 0, 0, 8500, 8, 9002, 3);
INSERT INTO pve_check_point_reward (id, item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (14, 0, 0, 9000, 8, 9002, 3);
INSERT INTO pve_check_point_reward (id, item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (15, 0, 0, 9500, 7, 7001, 4);
