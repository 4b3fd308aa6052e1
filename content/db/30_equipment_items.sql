-- Equipment (ids 5001-5048: eight tiers of six slots), equipment stars, items and
-- crafting. Junk to sell: 13001-13004.
--
-- item."type" is the item's kind, which decides its icon and its bag catalogue:
--   0  equipment fragment  broken frame, no badge            "equipment_broken"
--   1  page fragment       broken frame, page badge          "page_broken"
--   2  page                colour frame, page badge          "page"
--   3  equipment           colour frame, no badge            "equipment"
--      (every equipment also has an item row so that reward icons find its
--      picture)
--   4  hero fragment       hero picture, broken frame and    "hero_broken"
--      (7000 + hero id)    broken badge
--   5  supply              colour frame, no badge            "supply"
--      (any kind above 5 is a plain supply too)
-- These are not the reward type codes of the item_type columns (3 equipment,
-- 4 equipment fragment, 5 page, 6 page fragment, 7 hero fragment, 8 supply),
-- which the mixin rows below use too.

CREATE TABLE equipment (
  id INTEGER,
  "name" TEXT,
  description TEXT,
  art TEXT,
  color INTEGER,
  need_level INTEGER,
  price INTEGER,
  equipment_up INTEGER,
  strong INTEGER,
  agility INTEGER,
  intelligence INTEGER,
  health_point INTEGER,
  attack INTEGER,
  magic_attack INTEGER,
  defence INTEGER,
  magic_defence INTEGER,
  restore_life INTEGER,
  restore_energy INTEGER,
  crit REAL,
  hit_rate REAL,
  miss_rate REAL,
  suck_blood REAL,
  PRIMARY KEY (id)
);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5001, '粗布武器', '粗布打造的武器。', 'eq_weapon_1.png', 0, 1, 100, 10, 2, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5002, '粗布头盔', '粗布打造的头盔。', 'eq_helmet_1.png', 0, 1, 100, 10, 0, 0, 2, 60, 0, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5003, '粗布铠甲', '粗布打造的铠甲。', 'eq_armor_1.png', 0, 1, 100, 10, 0, 0, 0, 40, 0, 0, 6, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5004, '粗布护手', '粗布打造的护手。', 'eq_glove_1.png', 0, 1, 100, 10, 0, 2, 0, 0, 0, 12, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5005, '粗布战靴', '粗布打造的战靴。', 'eq_boots_1.png', 0, 1, 100, 10, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0.0, 0.01, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5006, '粗布饰品', '粗布打造的饰品。', 'eq_ring_1.png', 0, 1, 100, 10, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0.01, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5007, '精铁武器', '精铁打造的武器。', 'eq_weapon_2.png', 0, 5, 200, 20, 4, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5008, '精铁头盔', '精铁打造的头盔。', 'eq_helmet_2.png', 0, 5, 200, 20, 0, 0, 4, 120, 0, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5009, '精铁铠甲', '精铁打造的铠甲。', 'eq_armor_2.png', 0, 5, 200, 20, 0, 0, 0, 80, 0, 0, 12, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5010, '精铁护手', '精铁打造的护手。', 'eq_glove_2.png', 0, 5, 200, 20, 0, 4, 0, 0, 0, 24, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5011, '精铁战靴', '精铁打造的战靴。', 'eq_boots_2.png', 0, 5, 200, 20, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0.0, 0.02, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5012, '精铁饰品', '精铁打造的饰品。', 'eq_ring_2.png', 0, 5, 200, 20, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0.02, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5013, '青铜武器', '青铜打造的武器。', 'eq_weapon_3.png', 1, 10, 300, 30, 6, 0, 0, 0, 36, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5014, '青铜头盔', '青铜打造的头盔。', 'eq_helmet_3.png', 1, 10, 300, 30, 0, 0, 6, 180, 0, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5015, '青铜铠甲', '青铜打造的铠甲。', 'eq_armor_3.png', 1, 10, 300, 30, 0, 0, 0, 120, 0, 0, 18, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5016, '青铜护手', '青铜打造的护手。', 'eq_glove_3.png', 1, 10, 300, 30, 0, 6, 0, 0, 0, 36, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5017, '青铜战靴', '青铜打造的战靴。', 'eq_boots_3.png', 1, 10, 300, 30, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0.0, 0.03, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5018, '青铜饰品', '青铜打造的饰品。', 'eq_ring_3.png', 1, 10, 300, 30, 0, 0, 0, 0, 0, 0, 0, 15, 0, 0, 0.03, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5019, '秘银武器', '秘银打造的武器。', 'eq_weapon_4.png', 1, 15, 400, 40, 8, 0, 0, 0, 48, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5020, '秘银头盔', '秘银打造的头盔。', 'eq_helmet_4.png', 1, 15, 400, 40, 0, 0, 8, 240, 0, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5021, '秘银铠甲', '秘银打造的铠甲。', 'eq_armor_4.png', 1, 15, 400, 40, 0, 0, 0, 160, 0, 0, 24, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5022, '秘银护手', '秘银打造的护手。', 'eq_glove_4.png', 1, 15, 400, 40, 0, 8, 0, 0, 0, 48, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5023, '秘银战靴', '秘银打造的战靴。', 'eq_boots_4.png', 1, 15, 400, 40, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0.0, 0.04, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5024, '秘银饰品', '秘银打造的饰品。', 'eq_ring_4.png', 1, 15, 400, 40, 0, 0, 0, 0, 0, 0, 0, 20, 0, 0, 0.04, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5025, '玄晶武器', '玄晶打造的武器。', 'eq_weapon_5.png', 2, 20, 500, 50, 10, 0, 0, 0, 60, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5026, '玄晶头盔', '玄晶打造的头盔。', 'eq_helmet_5.png', 2, 20, 500, 50, 0, 0, 10, 300, 0, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5027, '玄晶铠甲', '玄晶打造的铠甲。', 'eq_armor_5.png', 2, 20, 500, 50, 0, 0, 0, 200, 0, 0, 30, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5028, '玄晶护手', '玄晶打造的护手。', 'eq_glove_5.png', 2, 20, 500, 50, 0, 10, 0, 0, 0, 60, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5029, '玄晶战靴', '玄晶打造的战靴。', 'eq_boots_5.png', 2, 20, 500, 50, 0, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0.0, 0.05, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5030, '玄晶饰品', '玄晶打造的饰品。', 'eq_ring_5.png', 2, 20, 500, 50, 0, 0, 0, 0, 0, 0, 0, 25, 0, 0, 0.05, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5031, '龙鳞武器', '龙鳞打造的武器。', 'eq_weapon_6.png', 2, 25, 600, 60, 12, 0, 0, 0, 72, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5032, '龙鳞头盔', '龙鳞打造的头盔。', 'eq_helmet_6.png', 2, 25, 600, 60, 0, 0, 12, 360, 0, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5033, '龙鳞铠甲', '龙鳞打造的铠甲。', 'eq_armor_6.png', 2, 25, 600, 60, 0, 0, 0, 240, 0, 0, 36, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5034, '龙鳞护手', '龙鳞打造的护手。', 'eq_glove_6.png', 2, 25, 600, 60, 0, 12, 0, 0, 0, 72, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5035, '龙鳞战靴', '龙鳞打造的战靴。', 'eq_boots_6.png', 2, 25, 600, 60, 0, 18, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0.0, 0.06, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5036, '龙鳞饰品', '龙鳞打造的饰品。', 'eq_ring_6.png', 2, 25, 600, 60, 0, 0, 0, 0, 0, 0, 0, 30, 0, 0, 0.06, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5037, '星辰武器', '星辰打造的武器。', 'eq_weapon_7.png', 3, 30, 700, 70, 14, 0, 0, 0, 84, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5038, '星辰头盔', '星辰打造的头盔。', 'eq_helmet_7.png', 3, 30, 700, 70, 0, 0, 14, 420, 0, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5039, '星辰铠甲', '星辰打造的铠甲。', 'eq_armor_7.png', 3, 30, 700, 70, 0, 0, 0, 280, 0, 0, 42, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5040, '星辰护手', '星辰打造的护手。', 'eq_glove_7.png', 3, 30, 700, 70, 0, 14, 0, 0, 0, 84, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5041, '星辰战靴', '星辰打造的战靴。', 'eq_boots_7.png', 3, 30, 700, 70, 0, 21, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0.0, 0.07, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5042, '星辰饰品', '星辰打造的饰品。', 'eq_ring_7.png', 3, 30, 700, 70, 0, 0, 0, 0, 0, 0, 0, 35, 0, 0, 0.07, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5043, '神谕武器', '神谕打造的武器。', 'eq_weapon_8.png', 3, 35, 800, 80, 16, 0, 0, 0, 96, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5044, '神谕头盔', '神谕打造的头盔。', 'eq_helmet_8.png', 3, 35, 800, 80, 0, 0, 16, 480, 0, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5045, '神谕铠甲', '神谕打造的铠甲。', 'eq_armor_8.png', 3, 35, 800, 80, 0, 0, 0, 320, 0, 0, 48, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5046, '神谕护手', '神谕打造的护手。', 'eq_glove_8.png', 3, 35, 800, 80, 0, 16, 0, 0, 0, 96, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5047, '神谕战靴', '神谕打造的战靴。', 'eq_boots_8.png', 3, 35, 800, 80, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0.0, 0.08, 0.0);
INSERT INTO equipment (id, "name", description, art, color, need_level, price, equipment_up, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (5048, '神谕饰品', '神谕打造的饰品。', 'eq_ring_8.png', 3, 35, 800, 80, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0.08, 0.0, 0.0, 0.0);

-- equipment_up: next_star_remaining upgrade points raise a piece from `star`
-- to next_star; gold is the price of the whole step (gold / points per
-- point), diamond the price of the direct step.
CREATE TABLE equipment_up (
  equipment_id INTEGER,
  star INTEGER,
  next_star INTEGER,
  next_star_remaining INTEGER,
  gold INTEGER,
  diamond INTEGER,
  add_property_times REAL,
  PRIMARY KEY (equipment_id, star)
);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5001, 0, 0, 0, 0, 0, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5002, 0, 0, 0, 0, 0, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5003, 0, 0, 0, 0, 0, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5004, 0, 0, 0, 0, 0, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5005, 0, 0, 0, 0, 0, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5006, 0, 0, 0, 0, 0, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5007, 0, 0, 0, 0, 0, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5008, 0, 0, 0, 0, 0, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5009, 0, 0, 0, 0, 0, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5010, 0, 0, 0, 0, 0, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5011, 0, 0, 0, 0, 0, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5012, 0, 0, 0, 0, 0, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5013, 0, 1, 20, 120, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5013, 1, 2, 40, 240, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5013, 2, 3, 60, 360, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5013, 3, 4, 80, 480, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5013, 4, 5, 100, 600, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5013, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5014, 0, 1, 20, 120, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5014, 1, 2, 40, 240, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5014, 2, 3, 60, 360, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5014, 3, 4, 80, 480, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5014, 4, 5, 100, 600, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5014, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5015, 0, 1, 20, 120, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5015, 1, 2, 40, 240, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5015, 2, 3, 60, 360, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5015, 3, 4, 80, 480, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5015, 4, 5, 100, 600, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5015, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5016, 0, 1, 20, 120, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5016, 1, 2, 40, 240, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5016, 2, 3, 60, 360, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5016, 3, 4, 80, 480, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5016, 4, 5, 100, 600, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5016, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5017, 0, 1, 20, 120, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5017, 1, 2, 40, 240, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5017, 2, 3, 60, 360, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5017, 3, 4, 80, 480, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5017, 4, 5, 100, 600, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5017, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5018, 0, 1, 20, 120, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5018, 1, 2, 40, 240, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5018, 2, 3, 60, 360, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5018, 3, 4, 80, 480, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5018, 4, 5, 100, 600, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5018, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5019, 0, 1, 20, 160, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5019, 1, 2, 40, 320, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5019, 2, 3, 60, 480, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5019, 3, 4, 80, 640, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5019, 4, 5, 100, 800, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5019, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5020, 0, 1, 20, 160, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5020, 1, 2, 40, 320, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5020, 2, 3, 60, 480, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5020, 3, 4, 80, 640, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5020, 4, 5, 100, 800, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5020, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5021, 0, 1, 20, 160, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5021, 1, 2, 40, 320, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5021, 2, 3, 60, 480, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5021, 3, 4, 80, 640, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5021, 4, 5, 100, 800, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5021, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5022, 0, 1, 20, 160, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5022, 1, 2, 40, 320, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5022, 2, 3, 60, 480, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5022, 3, 4, 80, 640, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5022, 4, 5, 100, 800, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5022, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5023, 0, 1, 20, 160, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5023, 1, 2, 40, 320, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5023, 2, 3, 60, 480, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5023, 3, 4, 80, 640, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5023, 4, 5, 100, 800, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5023, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5024, 0, 1, 20, 160, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5024, 1, 2, 40, 320, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5024, 2, 3, 60, 480, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5024, 3, 4, 80, 640, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5024, 4, 5, 100, 800, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5024, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5025, 0, 1, 40, 400, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5025, 1, 2, 80, 800, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5025, 2, 3, 120, 1200, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5025, 3, 4, 160, 1600, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5025, 4, 5, 200, 2000, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5025, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5026, 0, 1, 40, 400, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5026, 1, 2, 80, 800, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5026, 2, 3, 120, 1200, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5026, 3, 4, 160, 1600, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5026, 4, 5, 200, 2000, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5026, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5027, 0, 1, 40, 400, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5027, 1, 2, 80, 800, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5027, 2, 3, 120, 1200, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5027, 3, 4, 160, 1600, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5027, 4, 5, 200, 2000, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5027, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5028, 0, 1, 40, 400, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5028, 1, 2, 80, 800, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5028, 2, 3, 120, 1200, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5028, 3, 4, 160, 1600, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5028, 4, 5, 200, 2000, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5028, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5029, 0, 1, 40, 400, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5029, 1, 2, 80, 800, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5029, 2, 3, 120, 1200, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5029, 3, 4, 160, 1600, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5029, 4, 5, 200, 2000, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5029, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5030, 0, 1, 40, 400, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5030, 1, 2, 80, 800, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5030, 2, 3, 120, 1200, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5030, 3, 4, 160, 1600, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5030, 4, 5, 200, 2000, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5030, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5031, 0, 1, 40, 480, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5031, 1, 2, 80, 960, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5031, 2, 3, 120, 1440, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5031, 3, 4, 160, 1920, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5031, 4, 5, 200, 2400, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5031, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5032, 0, 1, 40, 480, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5032, 1, 2, 80, 960, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5032, 2, 3, 120, 1440, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5032, 3, 4, 160, 1920, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5032, 4, 5, 200, 2400, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5032, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5033, 0, 1, 40, 480, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5033, 1, 2, 80, 960, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5033, 2, 3, 120, 1440, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5033, 3, 4, 160, 1920, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5033, 4, 5, 200, 2400, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5033, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5034, 0, 1, 40, 480, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5034, 1, 2, 80, 960, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5034, 2, 3, 120, 1440, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5034, 3, 4, 160, 1920, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5034, 4, 5, 200, 2400, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5034, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5035, 0, 1, 40, 480, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5035, 1, 2, 80, 960, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5035, 2, 3, 120, 1440, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5035, 3, 4, 160, 1920, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5035, 4, 5, 200, 2400, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5035, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5036, 0, 1, 40, 480, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5036, 1, 2, 80, 960, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5036, 2, 3, 120, 1440, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5036, 3, 4, 160, 1920, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5036, 4, 5, 200, 2400, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5036, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5037, 0, 1, 60, 840, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5037, 1, 2, 120, 1680, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5037, 2, 3, 180, 2520, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5037, 3, 4, 240, 3360, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5037, 4, 5, 300, 4200, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5037, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5038, 0, 1, 60, 840, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5038, 1, 2, 120, 1680, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5038, 2, 3, 180, 2520, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5038, 3, 4, 240, 3360, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5038, 4, 5, 300, 4200, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5038, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5039, 0, 1, 60, 840, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5039, 1, 2, 120, 1680, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5039, 2, 3, 180, 2520, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5039, 3, 4, 240, 3360, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5039, 4, 5, 300, 4200, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5039, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5040, 0, 1, 60, 840, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5040, 1, 2, 120, 1680, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5040, 2, 3, 180, 2520, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5040, 3, 4, 240, 3360, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5040, 4, 5, 300, 4200, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5040, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5041, 0, 1, 60, 840, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5041, 1, 2, 120, 1680, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5041, 2, 3, 180, 2520, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5041, 3, 4, 240, 3360, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5041, 4, 5, 300, 4200, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5041, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5042, 0, 1, 60, 840, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5042, 1, 2, 120, 1680, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5042, 2, 3, 180, 2520, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5042, 3, 4, 240, 3360, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5042, 4, 5, 300, 4200, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5042, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5043, 0, 1, 60, 960, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5043, 1, 2, 120, 1920, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5043, 2, 3, 180, 2880, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5043, 3, 4, 240, 3840, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5043, 4, 5, 300, 4800, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5043, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5044, 0, 1, 60, 960, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5044, 1, 2, 120, 1920, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5044, 2, 3, 180, 2880, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5044, 3, 4, 240, 3840, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5044, 4, 5, 300, 4800, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5044, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5045, 0, 1, 60, 960, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5045, 1, 2, 120, 1920, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5045, 2, 3, 180, 2880, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5045, 3, 4, 240, 3840, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5045, 4, 5, 300, 4800, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5045, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5046, 0, 1, 60, 960, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5046, 1, 2, 120, 1920, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5046, 2, 3, 180, 2880, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5046, 3, 4, 240, 3840, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5046, 4, 5, 300, 4800, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5046, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5047, 0, 1, 60, 960, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5047, 1, 2, 120, 1920, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5047, 2, 3, 180, 2880, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5047, 3, 4, 240, 3840, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5047, 4, 5, 300, 4800, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5047, 5, 0, 0, 0, 0, 2.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5048, 0, 1, 60, 960, 20, 1.0);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5048, 1, 2, 120, 1920, 40, 1.2);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5048, 2, 3, 180, 2880, 60, 1.4);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5048, 3, 4, 240, 3840, 80, 1.6);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5048, 4, 5, 300, 4800, 100, 1.8);
INSERT INTO equipment_up (equipment_id, star, next_star, next_star_remaining, gold, diamond, add_property_times) VALUES (5048, 5, 0, 0, 0, 0, 2.0);

CREATE TABLE item (
  item_id INTEGER,
  "name" TEXT,
  description TEXT,
  art TEXT,
  "type" INTEGER,
  color INTEGER,
  price INTEGER,
  equipment_up INTEGER,
  add_hero_experience INTEGER,
  PRIMARY KEY (item_id)
);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5001, '粗布武器', '粗布打造的武器。', 'eq_weapon_1.png', 3, 0, 100, 10, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5002, '粗布头盔', '粗布打造的头盔。', 'eq_helmet_1.png', 3, 0, 100, 10, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5003, '粗布铠甲', '粗布打造的铠甲。', 'eq_armor_1.png', 3, 0, 100, 10, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5004, '粗布护手', '粗布打造的护手。', 'eq_glove_1.png', 3, 0, 100, 10, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5005, '粗布战靴', '粗布打造的战靴。', 'eq_boots_1.png', 3, 0, 100, 10, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5006, '粗布饰品', '粗布打造的饰品。', 'eq_ring_1.png', 3, 0, 100, 10, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5007, '精铁武器', '精铁打造的武器。', 'eq_weapon_2.png', 3, 0, 200, 20, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5008, '精铁头盔', '精铁打造的头盔。', 'eq_helmet_2.png', 3, 0, 200, 20, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5009, '精铁铠甲', '精铁打造的铠甲。', 'eq_armor_2.png', 3, 0, 200, 20, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5010, '精铁护手', '精铁打造的护手。', 'eq_glove_2.png', 3, 0, 200, 20, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5011, '精铁战靴', '精铁打造的战靴。', 'eq_boots_2.png', 3, 0, 200, 20, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5012, '精铁饰品', '精铁打造的饰品。', 'eq_ring_2.png', 3, 0, 200, 20, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5013, '青铜武器', '青铜打造的武器。', 'eq_weapon_3.png', 3, 1, 300, 30, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5014, '青铜头盔', '青铜打造的头盔。', 'eq_helmet_3.png', 3, 1, 300, 30, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5015, '青铜铠甲', '青铜打造的铠甲。', 'eq_armor_3.png', 3, 1, 300, 30, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5016, '青铜护手', '青铜打造的护手。', 'eq_glove_3.png', 3, 1, 300, 30, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5017, '青铜战靴', '青铜打造的战靴。', 'eq_boots_3.png', 3, 1, 300, 30, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5018, '青铜饰品', '青铜打造的饰品。', 'eq_ring_3.png', 3, 1, 300, 30, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5019, '秘银武器', '秘银打造的武器。', 'eq_weapon_4.png', 3, 1, 400, 40, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5020, '秘银头盔', '秘银打造的头盔。', 'eq_helmet_4.png', 3, 1, 400, 40, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5021, '秘银铠甲', '秘银打造的铠甲。', 'eq_armor_4.png', 3, 1, 400, 40, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5022, '秘银护手', '秘银打造的护手。', 'eq_glove_4.png', 3, 1, 400, 40, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5023, '秘银战靴', '秘银打造的战靴。', 'eq_boots_4.png', 3, 1, 400, 40, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5024, '秘银饰品', '秘银打造的饰品。', 'eq_ring_4.png', 3, 1, 400, 40, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5025, '玄晶武器', '玄晶打造的武器。', 'eq_weapon_5.png', 3, 2, 500, 50, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5026, '玄晶头盔', '玄晶打造的头盔。', 'eq_helmet_5.png', 3, 2, 500, 50, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5027, '玄晶铠甲', '玄晶打造的铠甲。', 'eq_armor_5.png', 3, 2, 500, 50, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5028, '玄晶护手', '玄晶打造的护手。', 'eq_glove_5.png', 3, 2, 500, 50, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5029, '玄晶战靴', '玄晶打造的战靴。', 'eq_boots_5.png', 3, 2, 500, 50, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5030, '玄晶饰品', '玄晶打造的饰品。', 'eq_ring_5.png', 3, 2, 500, 50, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5031, '龙鳞武器', '龙鳞打造的武器。', 'eq_weapon_6.png', 3, 2, 600, 60, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5032, '龙鳞头盔', '龙鳞打造的头盔。', 'eq_helmet_6.png', 3, 2, 600, 60, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5033, '龙鳞铠甲', '龙鳞打造的铠甲。', 'eq_armor_6.png', 3, 2, 600, 60, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5034, '龙鳞护手', '龙鳞打造的护手。', 'eq_glove_6.png', 3, 2, 600, 60, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5035, '龙鳞战靴', '龙鳞打造的战靴。', 'eq_boots_6.png', 3, 2, 600, 60, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5036, '龙鳞饰品', '龙鳞打造的饰品。', 'eq_ring_6.png', 3, 2, 600, 60, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5037, '星辰武器', '星辰打造的武器。', 'eq_weapon_7.png', 3, 3, 700, 70, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5038, '星辰头盔', '星辰打造的头盔。', 'eq_helmet_7.png', 3, 3, 700, 70, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5039, '星辰铠甲', '星辰打造的铠甲。', 'eq_armor_7.png', 3, 3, 700, 70, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5040, '星辰护手', '星辰打造的护手。', 'eq_glove_7.png', 3, 3, 700, 70, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5041, '星辰战靴', '星辰打造的战靴。', 'eq_boots_7.png', 3, 3, 700, 70, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5042, '星辰饰品', '星辰打造的饰品。', 'eq_ring_7.png', 3, 3, 700, 70, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5043, '神谕武器', '神谕打造的武器。', 'eq_weapon_8.png', 3, 3, 800, 80, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5044, '神谕头盔', '神谕打造的头盔。', 'eq_helmet_8.png', 3, 3, 800, 80, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5045, '神谕铠甲', '神谕打造的铠甲。', 'eq_armor_8.png', 3, 3, 800, 80, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5046, '神谕护手', '神谕打造的护手。', 'eq_glove_8.png', 3, 3, 800, 80, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5047, '神谕战靴', '神谕打造的战靴。', 'eq_boots_8.png', 3, 3, 800, 80, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (5048, '神谕饰品', '神谕打造的饰品。', 'eq_ring_8.png', 3, 3, 800, 80, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6013, '青铜武器碎片', '集齐后可合成青铜武器。', 'eqf_weapon_3.png', 0, 1, 30, 6, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6014, '青铜头盔碎片', '集齐后可合成青铜头盔。', 'eqf_helmet_3.png', 0, 1, 30, 6, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6015, '青铜铠甲碎片', '集齐后可合成青铜铠甲。', 'eqf_armor_3.png', 0, 1, 30, 6, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6016, '青铜护手碎片', '集齐后可合成青铜护手。', 'eqf_glove_3.png', 0, 1, 30, 6, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6017, '青铜战靴碎片', '集齐后可合成青铜战靴。', 'eqf_boots_3.png', 0, 1, 30, 6, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6018, '青铜饰品碎片', '集齐后可合成青铜饰品。', 'eqf_ring_3.png', 0, 1, 30, 6, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6019, '秘银武器碎片', '集齐后可合成秘银武器。', 'eqf_weapon_4.png', 0, 1, 40, 8, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6020, '秘银头盔碎片', '集齐后可合成秘银头盔。', 'eqf_helmet_4.png', 0, 1, 40, 8, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6021, '秘银铠甲碎片', '集齐后可合成秘银铠甲。', 'eqf_armor_4.png', 0, 1, 40, 8, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6022, '秘银护手碎片', '集齐后可合成秘银护手。', 'eqf_glove_4.png', 0, 1, 40, 8, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6023, '秘银战靴碎片', '集齐后可合成秘银战靴。', 'eqf_boots_4.png', 0, 1, 40, 8, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6024, '秘银饰品碎片', '集齐后可合成秘银饰品。', 'eqf_ring_4.png', 0, 1, 40, 8, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6025, '玄晶武器碎片', '集齐后可合成玄晶武器。', 'eqf_weapon_5.png', 0, 2, 50, 10, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6026, '玄晶头盔碎片', '集齐后可合成玄晶头盔。', 'eqf_helmet_5.png', 0, 2, 50, 10, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6027, '玄晶铠甲碎片', '集齐后可合成玄晶铠甲。', 'eqf_armor_5.png', 0, 2, 50, 10, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6028, '玄晶护手碎片', '集齐后可合成玄晶护手。', 'eqf_glove_5.png', 0, 2, 50, 10, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6029, '玄晶战靴碎片', '集齐后可合成玄晶战靴。', 'eqf_boots_5.png', 0, 2, 50, 10, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6030, '玄晶饰品碎片', '集齐后可合成玄晶饰品。', 'eqf_ring_5.png', 0, 2, 50, 10, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6031, '龙鳞武器碎片', '集齐后可合成龙鳞武器。', 'eqf_weapon_6.png', 0, 2, 60, 12, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6032, '龙鳞头盔碎片', '集齐后可合成龙鳞头盔。', 'eqf_helmet_6.png', 0, 2, 60, 12, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6033, '龙鳞铠甲碎片', '集齐后可合成龙鳞铠甲。', 'eqf_armor_6.png', 0, 2, 60, 12, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6034, '龙鳞护手碎片', '集齐后可合成龙鳞护手。', 'eqf_glove_6.png', 0, 2, 60, 12, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6035, '龙鳞战靴碎片', '集齐后可合成龙鳞战靴。', 'eqf_boots_6.png', 0, 2, 60, 12, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6036, '龙鳞饰品碎片', '集齐后可合成龙鳞饰品。', 'eqf_ring_6.png', 0, 2, 60, 12, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6037, '星辰武器碎片', '集齐后可合成星辰武器。', 'eqf_weapon_7.png', 0, 3, 70, 14, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6038, '星辰头盔碎片', '集齐后可合成星辰头盔。', 'eqf_helmet_7.png', 0, 3, 70, 14, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6039, '星辰铠甲碎片', '集齐后可合成星辰铠甲。', 'eqf_armor_7.png', 0, 3, 70, 14, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6040, '星辰护手碎片', '集齐后可合成星辰护手。', 'eqf_glove_7.png', 0, 3, 70, 14, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6041, '星辰战靴碎片', '集齐后可合成星辰战靴。', 'eqf_boots_7.png', 0, 3, 70, 14, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6042, '星辰饰品碎片', '集齐后可合成星辰饰品。', 'eqf_ring_7.png', 0, 3, 70, 14, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6043, '神谕武器碎片', '集齐后可合成神谕武器。', 'eqf_weapon_8.png', 0, 3, 80, 16, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6044, '神谕头盔碎片', '集齐后可合成神谕头盔。', 'eqf_helmet_8.png', 0, 3, 80, 16, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6045, '神谕铠甲碎片', '集齐后可合成神谕铠甲。', 'eqf_armor_8.png', 0, 3, 80, 16, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6046, '神谕护手碎片', '集齐后可合成神谕护手。', 'eqf_glove_8.png', 0, 3, 80, 16, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6047, '神谕战靴碎片', '集齐后可合成神谕战靴。', 'eqf_boots_8.png', 0, 3, 80, 16, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (6048, '神谕饰品碎片', '集齐后可合成神谕饰品。', 'eqf_ring_8.png', 0, 3, 80, 16, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (7001, '铁壁岩山魂石', '集齐可召唤或升星铁壁岩山。', 'yanshan.png', 4, 2, 50, 0, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (7002, '赤焰刀客魂石', '集齐可召唤或升星赤焰刀客。', 'chiyan.png', 4, 2, 50, 0, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (7003, '青鸾剑姬魂石', '集齐可召唤或升星青鸾剑姬。', 'qingluan.png', 4, 2, 50, 0, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (7006, '皇甫仙仙魂石', '集齐可召唤或升星皇甫仙仙。', 'huangxx.png', 4, 2, 50, 0, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (7009, '易灵瑶魂石', '集齐可召唤或升星易灵瑶。', 'yily.png', 4, 2, 50, 0, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (7011, '霜狼猎手魂石', '集齐可召唤或升星霜狼猎手。', 'shuanglang.png', 4, 2, 50, 0, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (7014, '雷震子魂石', '集齐可召唤或升星雷震子。', 'leizhen.png', 4, 2, 50, 0, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (7018, '巫山晨魂石', '集齐可召唤或升星巫山晨。', 'wusc.png', 4, 2, 50, 0, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (7021, '黑风力士魂石', '集齐可召唤或升星黑风力士。', 'heifeng.png', 4, 2, 50, 0, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (7027, '影刃魂石', '集齐可召唤或升星影刃。', 'yingren.png', 4, 2, 50, 0, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (7030, '金甲神将魂石', '集齐可召唤或升星金甲神将。', 'jinjia.png', 4, 2, 50, 0, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (7035, '苏瑾魂石', '集齐可召唤或升星苏瑾。', 'sujin.png', 4, 2, 50, 0, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (7043, '宽大祺祥魂石', '集齐可召唤或升星宽大祺祥。', 'kuandqx.png', 4, 2, 50, 0, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (7047, '幽冥鬼姬魂石', '集齐可召唤或升星幽冥鬼姬。', 'youming.png', 4, 2, 50, 0, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (7052, '紫霞仙魂石', '集齐可召唤或升星紫霞仙。', 'zxs.png', 4, 2, 50, 0, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (8001, '兵法残卷', '记载武学要义的书页。', 'page_1.png', 2, 1, 200, 20, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (8101, '兵法残卷残页', '集齐可合成兵法残卷。', 'pagef_1.png', 1, 1, 20, 0, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (8002, '心法秘籍', '记载武学要义的书页。', 'page_2.png', 2, 2, 200, 20, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (8102, '心法秘籍残页', '集齐可合成心法秘籍。', 'pagef_2.png', 1, 2, 20, 0, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (8003, '奇门遁甲', '记载武学要义的书页。', 'page_3.png', 2, 3, 200, 20, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (8103, '奇门遁甲残页', '集齐可合成奇门遁甲。', 'pagef_3.png', 1, 3, 20, 0, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (8004, '六韬三略', '记载武学要义的书页。', 'page_4.png', 2, 1, 200, 20, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (8104, '六韬三略残页', '集齐可合成六韬三略。', 'pagef_4.png', 1, 1, 20, 0, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (9001, '小经验药水', '英雄使用后获得100经验。', 'exp_1.png', 5, 1, 30, 0, 100);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (9002, '中经验药水', '英雄使用后获得500经验。', 'exp_2.png', 5, 1, 120, 0, 500);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (9003, '大经验药水', '英雄使用后获得2000经验。', 'exp_3.png', 5, 1, 400, 0, 2000);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (13001, '破旧铜钱', '只能卖给商人换些金币。', 'junk_1.png', 5, 0, 50, 0, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (13002, '碎玉', '只能卖给商人换些金币。', 'junk_2.png', 5, 0, 100, 0, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (13003, '兽骨', '只能卖给商人换些金币。', 'junk_3.png', 5, 0, 150, 0, 0);
INSERT INTO item (item_id, "name", description, art, "type", color, price, equipment_up, add_hero_experience) VALUES (13004, '残旗', '只能卖给商人换些金币。', 'junk_4.png', 5, 0, 200, 0, 0);

CREATE TABLE mixin (
  item_id INTEGER,
  item_type INTEGER,
  "sequence" INTEGER,
  sub_item_type INTEGER,
  sub_item_id INTEGER,
  sub_count INTEGER,
  gold INTEGER,
  PRIMARY KEY (item_id, "sequence")
);
CREATE INDEX mixin_by_1 ON mixin (sub_item_id);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5013, 3, 1, 4, 6013, 5, 1000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5014, 3, 1, 4, 6014, 5, 1000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5015, 3, 1, 4, 6015, 5, 1000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5016, 3, 1, 4, 6016, 5, 1000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5017, 3, 1, 4, 6017, 5, 1000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5018, 3, 1, 4, 6018, 5, 1000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5019, 3, 1, 4, 6019, 5, 1500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5020, 3, 1, 4, 6020, 5, 1500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5021, 3, 1, 4, 6021, 5, 1500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5022, 3, 1, 4, 6022, 5, 1500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5023, 3, 1, 4, 6023, 5, 1500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5024, 3, 1, 4, 6024, 5, 1500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5025, 3, 1, 4, 6025, 5, 2000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5025, 3, 2, 3, 5013, 1, 2000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5026, 3, 1, 4, 6026, 5, 2000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5026, 3, 2, 3, 5014, 1, 2000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5027, 3, 1, 4, 6027, 5, 2000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5027, 3, 2, 3, 5015, 1, 2000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5028, 3, 1, 4, 6028, 5, 2000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5028, 3, 2, 3, 5016, 1, 2000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5029, 3, 1, 4, 6029, 5, 2000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5029, 3, 2, 3, 5017, 1, 2000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5030, 3, 1, 4, 6030, 5, 2000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5030, 3, 2, 3, 5018, 1, 2000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5031, 3, 1, 4, 6031, 5, 2500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5031, 3, 2, 3, 5019, 1, 2500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5032, 3, 1, 4, 6032, 5, 2500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5032, 3, 2, 3, 5020, 1, 2500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5033, 3, 1, 4, 6033, 5, 2500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5033, 3, 2, 3, 5021, 1, 2500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5034, 3, 1, 4, 6034, 5, 2500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5034, 3, 2, 3, 5022, 1, 2500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5035, 3, 1, 4, 6035, 5, 2500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5035, 3, 2, 3, 5023, 1, 2500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5036, 3, 1, 4, 6036, 5, 2500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5036, 3, 2, 3, 5024, 1, 2500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5037, 3, 1, 4, 6037, 5, 3000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5037, 3, 2, 3, 5025, 1, 3000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5038, 3, 1, 4, 6038, 5, 3000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5038, 3, 2, 3, 5026, 1, 3000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5039, 3, 1, 4, 6039, 5, 3000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5039, 3, 2, 3, 5027, 1, 3000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5040, 3, 1, 4, 6040, 5, 3000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5040, 3, 2, 3, 5028, 1, 3000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5041, 3, 1, 4, 6041, 5, 3000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5041, 3, 2, 3, 5029, 1, 3000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5042, 3, 1, 4, 6042, 5, 3000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5042, 3, 2, 3, 5030, 1, 3000);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5043, 3, 1, 4, 6043, 5, 3500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5043, 3, 2, 3, 5031, 1, 3500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5044, 3, 1, 4, 6044, 5, 3500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5044, 3, 2, 3, 5032, 1, 3500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5045, 3, 1, 4, 6045, 5, 3500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5045, 3, 2, 3, 5033, 1, 3500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5046, 3, 1, 4, 6046, 5, 3500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5046, 3, 2, 3, 5034, 1, 3500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5047, 3, 1, 4, 6047, 5, 3500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5047, 3, 2, 3, 5035, 1, 3500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5048, 3, 1, 4, 6048, 5, 3500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (5048, 3, 2, 3, 5036, 1, 3500);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (8001, 5, 1, 6, 8101, 5, 300);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (8002, 5, 1, 6, 8102, 5, 300);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (8003, 5, 1, 6, 8103, 5, 300);
INSERT INTO mixin (item_id, item_type, "sequence", sub_item_type, sub_item_id, sub_count, gold) VALUES (8004, 5, 1, 6, 8104, 5, 300);
