-- Skills (sequence 1 is the core skill, 2 and 3 are cast in the attack rotation,
-- 4 only adds attributes), their targets and control states (control: 0 none,
-- 1 swim, 2 silent, 3 sleep, 4 attack-self), ultimate layouts (big_type 0-4),
-- skill levels, hit flash kinds and sounds.

CREATE TABLE skill (
  id INTEGER,
  hero_id INTEGER,
  "sequence" INTEGER,
  "name" TEXT,
  description TEXT,
  info TEXT,
  art TEXT,
  damage_type INTEGER,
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
CREATE INDEX skill_by_1 ON skill (hero_id, "sequence");
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (11, 1, 1, '铁壁绝技', '铁壁岩山的绝技。', '对敌方造成伤害。', 'skill_11.png', 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (12, 1, 2, '铁壁秘技', '铁壁岩山的秘技。', '对敌方造成伤害。', 'skill_12.png', 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (13, 1, 3, '铁壁奥义', '铁壁岩山的奥义。', '对敌方造成伤害。', 'skill_13.png', 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (14, 1, 4, '铁壁心法', '铁壁岩山的心法。', '提升自身属性。', 'skill_14.png', 3, 1, 1, 1, 0, 0, 0, 1, 1, 10, 10, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (21, 2, 1, '赤焰绝技', '赤焰刀客的绝技。', '对敌方造成伤害。', 'skill_21.png', 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (22, 2, 2, '赤焰秘技', '赤焰刀客的秘技。', '对敌方造成伤害。', 'skill_22.png', 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (23, 2, 3, '赤焰奥义', '赤焰刀客的奥义。', '对敌方造成伤害。', 'skill_23.png', 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (24, 2, 4, '赤焰心法', '赤焰刀客的心法。', '提升自身属性。', 'skill_24.png', 3, 1, 1, 1, 0, 0, 0, 1, 1, 10, 10, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (31, 3, 1, '青鸾绝技', '青鸾剑姬的绝技。', '对敌方造成伤害。', 'skill_31.png', 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (32, 3, 2, '青鸾秘技', '青鸾剑姬的秘技。', '对敌方造成伤害。', 'skill_32.png', 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (33, 3, 3, '青鸾奥义', '青鸾剑姬的奥义。', '对敌方造成伤害。', 'skill_33.png', 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (34, 3, 4, '青鸾心法', '青鸾剑姬的心法。', '提升自身属性。', 'skill_34.png', 3, 1, 1, 1, 0, 0, 0, 1, 1, 10, 10, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (61, 6, 1, '皇甫绝技', '皇甫仙仙的绝技。', '治疗友方，恢复生命。', 'skill_61.png', 2, 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (62, 6, 2, '皇甫秘技', '皇甫仙仙的秘技。', '对敌方造成伤害。', 'skill_62.png', 1, 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (63, 6, 3, '皇甫奥义', '皇甫仙仙的奥义。', '对敌方造成伤害。', 'skill_63.png', 1, 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (64, 6, 4, '皇甫心法', '皇甫仙仙的心法。', '提升自身属性。', 'skill_64.png', 3, 1, 1, 1, 0, 0, 0, 1, 1, 10, 10, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (91, 9, 1, '易灵绝技', '易灵瑶的绝技。', '对敌方造成伤害。', 'skill_91.png', 1, 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (92, 9, 2, '易灵秘技', '易灵瑶的秘技。', '对敌方造成伤害。', 'skill_92.png', 1, 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (93, 9, 3, '易灵奥义', '易灵瑶的奥义。', '治疗友方，恢复生命。', 'skill_93.png', 2, 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (94, 9, 4, '易灵心法', '易灵瑶的心法。', '提升自身属性。', 'skill_94.png', 3, 1, 1, 1, 0, 0, 0, 1, 1, 10, 10, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (111, 11, 1, '霜狼绝技', '霜狼猎手的绝技。', '对敌方造成伤害。', 'skill_111.png', 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (112, 11, 2, '霜狼秘技', '霜狼猎手的秘技。', '对敌方造成伤害。', 'skill_112.png', 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (113, 11, 3, '霜狼奥义', '霜狼猎手的奥义。', '对敌方造成伤害。', 'skill_113.png', 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (114, 11, 4, '霜狼心法', '霜狼猎手的心法。', '提升自身属性。', 'skill_114.png', 3, 1, 1, 1, 0, 0, 0, 1, 1, 10, 10, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (141, 14, 1, '雷震绝技', '雷震子的绝技。', '对敌方造成伤害。', 'skill_141.png', 1, 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (142, 14, 2, '雷震秘技', '雷震子的秘技。', '对敌方造成伤害。', 'skill_142.png', 1, 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (143, 14, 3, '雷震奥义', '雷震子的奥义。', '对敌方造成伤害。', 'skill_143.png', 1, 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (144, 14, 4, '雷震心法', '雷震子的心法。', '提升自身属性。', 'skill_144.png', 3, 1, 1, 1, 0, 0, 0, 1, 1, 10, 10, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (181, 18, 1, '巫山绝技', '巫山晨的绝技。', '对敌方造成伤害。', 'skill_181.png', 1, 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (182, 18, 2, '巫山秘技', '巫山晨的秘技。', '对敌方造成伤害。', 'skill_182.png', 1, 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (183, 18, 3, '巫山奥义', '巫山晨的奥义。', '治疗友方，恢复生命。', 'skill_183.png', 2, 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (184, 18, 4, '巫山心法', '巫山晨的心法。', '提升自身属性。', 'skill_184.png', 3, 1, 1, 1, 0, 0, 0, 1, 1, 10, 10, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (211, 21, 1, '黑风绝技', '黑风力士的绝技。', '对敌方造成伤害。', 'skill_211.png', 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (212, 21, 2, '黑风秘技', '黑风力士的秘技。', '对敌方造成伤害。', 'skill_212.png', 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (213, 21, 3, '黑风奥义', '黑风力士的奥义。', '对敌方造成伤害。', 'skill_213.png', 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (214, 21, 4, '黑风心法', '黑风力士的心法。', '提升自身属性。', 'skill_214.png', 3, 1, 1, 1, 0, 0, 0, 1, 1, 10, 10, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (271, 27, 1, '影刃绝技', '影刃的绝技。', '对敌方造成伤害。', 'skill_271.png', 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (272, 27, 2, '影刃秘技', '影刃的秘技。', '对敌方造成伤害。', 'skill_272.png', 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (273, 27, 3, '影刃奥义', '影刃的奥义。', '对敌方造成伤害。', 'skill_273.png', 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (274, 27, 4, '影刃心法', '影刃的心法。', '提升自身属性。', 'skill_274.png', 3, 1, 1, 1, 0, 0, 0, 1, 1, 10, 10, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (301, 30, 1, '金甲绝技', '金甲神将的绝技。', '对敌方造成伤害。', 'skill_301.png', 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (302, 30, 2, '金甲秘技', '金甲神将的秘技。', '对敌方造成伤害。', 'skill_302.png', 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (303, 30, 3, '金甲奥义', '金甲神将的奥义。', '对敌方造成伤害。', 'skill_303.png', 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (304, 30, 4, '金甲心法', '金甲神将的心法。', '提升自身属性。', 'skill_304.png', 3, 1, 1, 1, 0, 0, 0, 1, 1, 10, 10, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (351, 35, 1, '苏瑾绝技', '苏瑾的绝技。', '对敌方造成伤害。', 'skill_351.png', 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (352, 35, 2, '苏瑾秘技', '苏瑾的秘技。', '对敌方造成伤害。', 'skill_352.png', 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (353, 35, 3, '苏瑾奥义', '苏瑾的奥义。', '对敌方造成伤害。', 'skill_353.png', 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (354, 35, 4, '苏瑾心法', '苏瑾的心法。', '提升自身属性。', 'skill_354.png', 3, 1, 1, 1, 0, 0, 0, 1, 1, 10, 10, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (431, 43, 1, '宽大绝技', '宽大祺祥的绝技。', '对敌方造成伤害。', 'skill_431.png', 1, 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (432, 43, 2, '宽大秘技', '宽大祺祥的秘技。', '治疗友方，恢复生命。', 'skill_432.png', 2, 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (433, 43, 3, '宽大奥义', '宽大祺祥的奥义。', '对敌方造成伤害。', 'skill_433.png', 1, 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (434, 43, 4, '宽大心法', '宽大祺祥的心法。', '提升自身属性。', 'skill_434.png', 3, 1, 1, 1, 0, 0, 0, 1, 1, 10, 10, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (471, 47, 1, '幽冥绝技', '幽冥鬼姬的绝技。', '对敌方造成伤害。', 'skill_471.png', 1, 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (472, 47, 2, '幽冥秘技', '幽冥鬼姬的秘技。', '对敌方造成伤害。', 'skill_472.png', 1, 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (473, 47, 3, '幽冥奥义', '幽冥鬼姬的奥义。', '对敌方造成伤害。', 'skill_473.png', 1, 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (474, 47, 4, '幽冥心法', '幽冥鬼姬的心法。', '提升自身属性。', 'skill_474.png', 3, 1, 1, 1, 0, 0, 0, 1, 1, 10, 10, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (521, 52, 1, '紫霞绝技', '紫霞仙的绝技。', '对敌方造成伤害。', 'skill_521.png', 1, 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (522, 52, 2, '紫霞秘技', '紫霞仙的秘技。', '对敌方造成伤害。', 'skill_522.png', 1, 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (523, 52, 3, '紫霞奥义', '紫霞仙的奥义。', '治疗友方，恢复生命。', 'skill_523.png', 2, 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO skill (id, hero_id, "sequence", "name", description, info, art, damage_type, strong, agility, intelligence, health_point, attack, magic_attack, defence, magic_defence, restore_life, restore_energy, crit, hit_rate, miss_rate, suck_blood) VALUES (524, 52, 4, '紫霞心法', '紫霞仙的心法。', '提升自身属性。', 'skill_524.png', 3, 1, 1, 1, 0, 0, 0, 1, 1, 10, 10, 0.0, 0.0, 0.0, 0.0);

CREATE TABLE skill_type (
  id INTEGER,
  control INTEGER,
  control_seconds REAL,
  monster_1 INTEGER,
  monster_2 INTEGER,
  monster_3 INTEGER,
  monster_4 INTEGER,
  monster_5 INTEGER,
  PRIMARY KEY (id)
);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (11, 0, 0.0, 1, 1, 1, 1, 1);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (12, 1, 2.0, 1, 0, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (13, 3, 2.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (14, 3, 2.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (21, 0, 0.0, 1, 1, 1, 1, 1);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (22, 2, 2.0, 0, 0, 0, 1, 1);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (23, 4, 2.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (24, 4, 2.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (31, 0, 0.0, 1, 1, 1, 1, 1);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (32, 3, 2.0, 1, 0, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (33, 0, 0.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (34, 0, 0.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (61, 0, 0.0, 1, 1, 1, 1, 1);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (62, 4, 2.0, 0, 0, 0, 1, 1);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (63, 1, 2.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (64, 1, 2.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (91, 0, 0.0, 1, 1, 1, 1, 1);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (92, 0, 0.0, 1, 0, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (93, 0, 0.0, 1, 1, 1, 1, 1);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (94, 2, 2.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (111, 0, 0.0, 1, 1, 1, 1, 1);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (112, 1, 2.0, 0, 0, 0, 1, 1);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (113, 3, 2.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (114, 3, 2.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (141, 0, 0.0, 1, 1, 1, 1, 1);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (142, 2, 2.0, 1, 0, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (143, 4, 2.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (144, 4, 2.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (181, 0, 0.0, 1, 1, 1, 1, 1);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (182, 3, 2.0, 0, 0, 0, 1, 1);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (183, 0, 0.0, 1, 1, 1, 1, 1);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (184, 0, 0.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (211, 0, 0.0, 1, 1, 1, 1, 1);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (212, 4, 2.0, 1, 0, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (213, 1, 2.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (214, 1, 2.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (271, 0, 0.0, 1, 1, 1, 1, 1);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (272, 0, 0.0, 0, 0, 0, 1, 1);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (273, 2, 2.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (274, 2, 2.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (301, 0, 0.0, 1, 1, 1, 1, 1);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (302, 1, 2.0, 1, 0, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (303, 3, 2.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (304, 3, 2.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (351, 0, 0.0, 1, 1, 1, 1, 1);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (352, 2, 2.0, 0, 0, 0, 1, 1);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (353, 4, 2.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (354, 4, 2.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (431, 0, 0.0, 1, 1, 1, 1, 1);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (432, 0, 0.0, 1, 1, 1, 1, 1);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (433, 0, 0.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (434, 0, 0.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (471, 0, 0.0, 1, 1, 1, 1, 1);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (472, 4, 2.0, 0, 0, 0, 1, 1);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (473, 1, 2.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (474, 1, 2.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (521, 0, 0.0, 1, 1, 1, 1, 1);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (522, 0, 0.0, 1, 0, 0, 0, 0);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (523, 0, 0.0, 1, 1, 1, 1, 1);
INSERT INTO skill_type (id, control, control_seconds, monster_1, monster_2, monster_3, monster_4, monster_5) VALUES (524, 2, 2.0, 1, 1, 0, 0, 0);

CREATE TABLE skill_level (
  skill_sequence INTEGER,
  skill_level INTEGER,
  hero_level INTEGER,
  next_level INTEGER,
  need_gold INTEGER,
  open_hero_color INTEGER,
  PRIMARY KEY (skill_sequence, skill_level)
);
CREATE INDEX skill_level_by_1 ON skill_level (skill_sequence, hero_level);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 1, 1, 2, 50, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 2, 2, 3, 100, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 3, 3, 4, 150, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 4, 4, 5, 200, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 5, 5, 6, 250, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 6, 6, 7, 300, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 7, 7, 8, 350, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 8, 8, 9, 400, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 9, 9, 10, 450, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 10, 10, 11, 500, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 11, 11, 12, 550, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 12, 12, 13, 600, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 13, 13, 14, 650, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 14, 14, 15, 700, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 15, 15, 16, 750, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 16, 16, 17, 800, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 17, 17, 18, 850, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 18, 18, 19, 900, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 19, 19, 20, 950, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 20, 20, 21, 1000, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 21, 21, 22, 1050, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 22, 22, 23, 1100, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 23, 23, 24, 1150, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 24, 24, 25, 1200, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 25, 25, 26, 1250, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 26, 26, 27, 1300, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 27, 27, 28, 1350, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 28, 28, 29, 1400, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 29, 29, 30, 1450, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 30, 30, 31, 1500, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 31, 31, 32, 1550, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 32, 32, 33, 1600, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 33, 33, 34, 1650, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 34, 34, 35, 1700, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 35, 35, 36, 1750, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 36, 36, 37, 1800, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 37, 37, 38, 1850, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 38, 38, 39, 1900, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 39, 39, 40, 1950, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 40, 40, 41, 2000, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 41, 41, 42, 2050, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 42, 42, 43, 2100, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 43, 43, 44, 2150, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 44, 44, 45, 2200, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 45, 45, 46, 2250, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 46, 46, 47, 2300, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 47, 47, 48, 2350, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 48, 48, 49, 2400, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 49, 49, 50, 2450, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 50, 50, 51, 2500, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 51, 51, 52, 2550, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 52, 52, 53, 2600, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 53, 53, 54, 2650, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 54, 54, 55, 2700, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 55, 55, 56, 2750, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 56, 56, 57, 2800, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 57, 57, 58, 2850, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 58, 58, 59, 2900, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 59, 59, 60, 2950, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (1, 60, 60, 0, 3000, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 1, 1, 2, 100, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 2, 2, 3, 200, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 3, 3, 4, 300, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 4, 4, 5, 400, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 5, 5, 6, 500, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 6, 6, 7, 600, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 7, 7, 8, 700, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 8, 8, 9, 800, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 9, 9, 10, 900, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 10, 10, 11, 1000, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 11, 11, 12, 1100, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 12, 12, 13, 1200, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 13, 13, 14, 1300, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 14, 14, 15, 1400, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 15, 15, 16, 1500, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 16, 16, 17, 1600, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 17, 17, 18, 1700, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 18, 18, 19, 1800, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 19, 19, 20, 1900, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 20, 20, 21, 2000, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 21, 21, 22, 2100, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 22, 22, 23, 2200, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 23, 23, 24, 2300, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 24, 24, 25, 2400, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 25, 25, 26, 2500, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 26, 26, 27, 2600, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 27, 27, 28, 2700, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 28, 28, 29, 2800, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 29, 29, 30, 2900, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 30, 30, 31, 3000, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 31, 31, 32, 3100, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 32, 32, 33, 3200, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 33, 33, 34, 3300, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 34, 34, 35, 3400, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 35, 35, 36, 3500, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 36, 36, 37, 3600, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 37, 37, 38, 3700, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 38, 38, 39, 3800, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 39, 39, 40, 3900, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 40, 40, 41, 4000, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 41, 41, 42, 4100, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 42, 42, 43, 4200, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 43, 43, 44, 4300, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 44, 44, 45, 4400, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 45, 45, 46, 4500, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 46, 46, 47, 4600, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 47, 47, 48, 4700, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 48, 48, 49, 4800, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 49, 49, 50, 4900, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 50, 50, 51, 5000, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 51, 51, 52, 5100, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 52, 52, 53, 5200, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 53, 53, 54, 5300, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 54, 54, 55, 5400, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 55, 55, 56, 5500, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 56, 56, 57, 5600, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 57, 57, 58, 5700, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 58, 58, 59, 5800, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 59, 59, 60, 5900, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (2, 60, 60, 0, 6000, 1);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 1, 1, 2, 150, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 2, 2, 3, 300, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 3, 3, 4, 450, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 4, 4, 5, 600, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 5, 5, 6, 750, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 6, 6, 7, 900, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 7, 7, 8, 1050, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 8, 8, 9, 1200, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 9, 9, 10, 1350, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 10, 10, 11, 1500, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 11, 11, 12, 1650, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 12, 12, 13, 1800, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 13, 13, 14, 1950, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 14, 14, 15, 2100, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 15, 15, 16, 2250, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 16, 16, 17, 2400, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 17, 17, 18, 2550, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 18, 18, 19, 2700, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 19, 19, 20, 2850, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 20, 20, 21, 3000, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 21, 21, 22, 3150, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 22, 22, 23, 3300, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 23, 23, 24, 3450, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 24, 24, 25, 3600, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 25, 25, 26, 3750, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 26, 26, 27, 3900, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 27, 27, 28, 4050, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 28, 28, 29, 4200, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 29, 29, 30, 4350, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 30, 30, 31, 4500, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 31, 31, 32, 4650, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 32, 32, 33, 4800, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 33, 33, 34, 4950, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 34, 34, 35, 5100, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 35, 35, 36, 5250, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 36, 36, 37, 5400, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 37, 37, 38, 5550, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 38, 38, 39, 5700, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 39, 39, 40, 5850, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 40, 40, 41, 6000, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 41, 41, 42, 6150, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 42, 42, 43, 6300, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 43, 43, 44, 6450, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 44, 44, 45, 6600, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 45, 45, 46, 6750, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 46, 46, 47, 6900, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 47, 47, 48, 7050, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 48, 48, 49, 7200, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 49, 49, 50, 7350, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 50, 50, 51, 7500, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 51, 51, 52, 7650, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 52, 52, 53, 7800, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 53, 53, 54, 7950, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 54, 54, 55, 8100, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 55, 55, 56, 8250, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 56, 56, 57, 8400, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 57, 57, 58, 8550, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 58, 58, 59, 8700, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 59, 59, 60, 8850, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (3, 60, 60, 0, 9000, 2);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 1, 1, 2, 200, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 2, 2, 3, 400, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 3, 3, 4, 600, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 4, 4, 5, 800, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 5, 5, 6, 1000, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 6, 6, 7, 1200, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 7, 7, 8, 1400, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 8, 8, 9, 1600, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 9, 9, 10, 1800, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 10, 10, 11, 2000, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 11, 11, 12, 2200, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 12, 12, 13, 2400, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 13, 13, 14, 2600, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 14, 14, 15, 2800, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 15, 15, 16, 3000, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 16, 16, 17, 3200, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 17, 17, 18, 3400, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 18, 18, 19, 3600, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 19, 19, 20, 3800, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 20, 20, 21, 4000, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 21, 21, 22, 4200, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 22, 22, 23, 4400, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 23, 23, 24, 4600, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 24, 24, 25, 4800, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 25, 25, 26, 5000, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 26, 26, 27, 5200, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 27, 27, 28, 5400, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 28, 28, 29, 5600, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 29, 29, 30, 5800, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 30, 30, 31, 6000, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 31, 31, 32, 6200, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 32, 32, 33, 6400, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 33, 33, 34, 6600, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 34, 34, 35, 6800, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 35, 35, 36, 7000, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 36, 36, 37, 7200, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 37, 37, 38, 7400, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 38, 38, 39, 7600, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 39, 39, 40, 7800, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 40, 40, 41, 8000, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 41, 41, 42, 8200, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 42, 42, 43, 8400, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 43, 43, 44, 8600, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 44, 44, 45, 8800, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 45, 45, 46, 9000, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 46, 46, 47, 9200, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 47, 47, 48, 9400, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 48, 48, 49, 9600, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 49, 49, 50, 9800, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 50, 50, 51, 10000, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 51, 51, 52, 10200, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 52, 52, 53, 10400, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 53, 53, 54, 10600, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 54, 54, 55, 10800, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 55, 55, 56, 11000, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 56, 56, 57, 11200, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 57, 57, 58, 11400, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 58, 58, 59, 11600, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 59, 59, 60, 11800, 3);
INSERT INTO skill_level (skill_sequence, skill_level, hero_level, next_level, need_gold, open_hero_color) VALUES (4, 60, 60, 0, 12000, 3);

CREATE TABLE skill_big (
  id INTEGER,
  monster_1 INTEGER,
  monster_2 INTEGER,
  monster_3 INTEGER,
  monster_4 INTEGER,
  monster_5 INTEGER,
  big_type INTEGER,
  typeface TEXT,
  PRIMARY KEY (id)
);
INSERT INTO skill_big (id, monster_1, monster_2, monster_3, monster_4, monster_5, big_type, typeface) VALUES (11, 1, 1, 1, 1, 1, 0, 'typeface_yanshan.png');
INSERT INTO skill_big (id, monster_1, monster_2, monster_3, monster_4, monster_5, big_type, typeface) VALUES (21, 1, 1, 1, 1, 1, 1, 'typeface_chiyan.png');
INSERT INTO skill_big (id, monster_1, monster_2, monster_3, monster_4, monster_5, big_type, typeface) VALUES (31, 1, 1, 0, 0, 0, 2, 'typeface_qingluan.png');
INSERT INTO skill_big (id, monster_1, monster_2, monster_3, monster_4, monster_5, big_type, typeface) VALUES (61, 1, 1, 1, 1, 1, 3, 'typeface_huangxx.png');
INSERT INTO skill_big (id, monster_1, monster_2, monster_3, monster_4, monster_5, big_type, typeface) VALUES (91, 1, 1, 1, 1, 1, 4, 'typeface_yily.png');
INSERT INTO skill_big (id, monster_1, monster_2, monster_3, monster_4, monster_5, big_type, typeface) VALUES (111, 1, 1, 1, 1, 1, 0, 'typeface_shuanglang.png');
INSERT INTO skill_big (id, monster_1, monster_2, monster_3, monster_4, monster_5, big_type, typeface) VALUES (141, 1, 1, 1, 1, 1, 1, 'typeface_leizhen.png');
INSERT INTO skill_big (id, monster_1, monster_2, monster_3, monster_4, monster_5, big_type, typeface) VALUES (181, 1, 1, 0, 0, 0, 2, 'typeface_wusc.png');
INSERT INTO skill_big (id, monster_1, monster_2, monster_3, monster_4, monster_5, big_type, typeface) VALUES (211, 1, 1, 1, 1, 1, 3, 'typeface_heifeng.png');
INSERT INTO skill_big (id, monster_1, monster_2, monster_3, monster_4, monster_5, big_type, typeface) VALUES (271, 1, 1, 1, 1, 1, 4, 'typeface_yingren.png');
INSERT INTO skill_big (id, monster_1, monster_2, monster_3, monster_4, monster_5, big_type, typeface) VALUES (301, 1, 1, 1, 1, 1, 0, 'typeface_jinjia.png');
INSERT INTO skill_big (id, monster_1, monster_2, monster_3, monster_4, monster_5, big_type, typeface) VALUES (351, 1, 1, 1, 1, 1, 1, 'typeface_sujin.png');
INSERT INTO skill_big (id, monster_1, monster_2, monster_3, monster_4, monster_5, big_type, typeface) VALUES (431, 1, 1, 0, 0, 0, 2, 'typeface_kuandqx.png');
INSERT INTO skill_big (id, monster_1, monster_2, monster_3, monster_4, monster_5, big_type, typeface) VALUES (471, 1, 1, 1, 1, 1, 3, 'typeface_youming.png');
INSERT INTO skill_big (id, monster_1, monster_2, monster_3, monster_4, monster_5, big_type, typeface) VALUES (521, 1, 1, 1, 1, 1, 4, 'typeface_zxs.png');

CREATE TABLE attack_art (
  id INTEGER,
  attack INTEGER,
  skill_tx INTEGER,
  skill_1 INTEGER,
  skill_2 INTEGER,
  PRIMARY KEY (id)
);
INSERT INTO attack_art (id, attack, skill_tx, skill_1, skill_2) VALUES (1, 0, 0, 1, 2);
INSERT INTO attack_art (id, attack, skill_tx, skill_1, skill_2) VALUES (2, 1, 1, 2, 3);
INSERT INTO attack_art (id, attack, skill_tx, skill_1, skill_2) VALUES (3, 0, 2, 3, 0);
INSERT INTO attack_art (id, attack, skill_tx, skill_1, skill_2) VALUES (6, 3, 3, 0, 1);
INSERT INTO attack_art (id, attack, skill_tx, skill_1, skill_2) VALUES (9, 2, 0, 1, 2);
INSERT INTO attack_art (id, attack, skill_tx, skill_1, skill_2) VALUES (11, 1, 1, 2, 3);
INSERT INTO attack_art (id, attack, skill_tx, skill_1, skill_2) VALUES (14, 2, 2, 3, 0);
INSERT INTO attack_art (id, attack, skill_tx, skill_1, skill_2) VALUES (18, 3, 3, 0, 1);
INSERT INTO attack_art (id, attack, skill_tx, skill_1, skill_2) VALUES (21, 0, 0, 1, 2);
INSERT INTO attack_art (id, attack, skill_tx, skill_1, skill_2) VALUES (27, 1, 1, 2, 3);
INSERT INTO attack_art (id, attack, skill_tx, skill_1, skill_2) VALUES (30, 0, 2, 3, 0);
INSERT INTO attack_art (id, attack, skill_tx, skill_1, skill_2) VALUES (35, 1, 3, 0, 1);
INSERT INTO attack_art (id, attack, skill_tx, skill_1, skill_2) VALUES (43, 2, 0, 1, 2);
INSERT INTO attack_art (id, attack, skill_tx, skill_1, skill_2) VALUES (47, 3, 1, 2, 3);
INSERT INTO attack_art (id, attack, skill_tx, skill_1, skill_2) VALUES (52, 2, 2, 3, 0);

CREATE TABLE hero_sound (
  id INTEGER,
  normal_attack_sound TEXT,
  skill_big_sound TEXT,
  skill_1_sound TEXT,
  skill_2_sound TEXT,
  death_sound TEXT,
  PRIMARY KEY (id)
);
INSERT INTO hero_sound (id, normal_attack_sound, skill_big_sound, skill_1_sound, skill_2_sound, death_sound) VALUES (1, 'yanshan_attack.mp3', 'yanshan_skill_big.mp3', 'yanshan_skill_1.mp3', 'yanshan_skill_2.mp3', 'yanshan_death.mp3');
INSERT INTO hero_sound (id, normal_attack_sound, skill_big_sound, skill_1_sound, skill_2_sound, death_sound) VALUES (2, 'chiyan_attack.mp3', 'chiyan_skill_big.mp3', 'chiyan_skill_1.mp3', 'chiyan_skill_2.mp3', 'chiyan_death.mp3');
INSERT INTO hero_sound (id, normal_attack_sound, skill_big_sound, skill_1_sound, skill_2_sound, death_sound) VALUES (3, 'qingluan_attack.mp3', 'qingluan_skill_big.mp3', 'qingluan_skill_1.mp3', 'qingluan_skill_2.mp3', 'qingluan_death.mp3');
INSERT INTO hero_sound (id, normal_attack_sound, skill_big_sound, skill_1_sound, skill_2_sound, death_sound) VALUES (6, 'huangxx_attack.mp3', 'huangxx_skill_big.mp3', 'huangxx_skill_1.mp3', 'huangxx_skill_2.mp3', 'huangxx_death.mp3');
INSERT INTO hero_sound (id, normal_attack_sound, skill_big_sound, skill_1_sound, skill_2_sound, death_sound) VALUES (9, 'yily_attack.mp3', 'yily_skill_big.mp3', 'yily_skill_1.mp3', 'yily_skill_2.mp3', 'yily_death.mp3');
INSERT INTO hero_sound (id, normal_attack_sound, skill_big_sound, skill_1_sound, skill_2_sound, death_sound) VALUES (11, 'shuanglang_attack.mp3', 'shuanglang_skill_big.mp3', 'shuanglang_skill_1.mp3', 'shuanglang_skill_2.mp3', 'shuanglang_death.mp3');
INSERT INTO hero_sound (id, normal_attack_sound, skill_big_sound, skill_1_sound, skill_2_sound, death_sound) VALUES (14, 'leizhen_attack.mp3', 'leizhen_skill_big.mp3', 'leizhen_skill_1.mp3', 'leizhen_skill_2.mp3', 'leizhen_death.mp3');
INSERT INTO hero_sound (id, normal_attack_sound, skill_big_sound, skill_1_sound, skill_2_sound, death_sound) VALUES (18, 'wusc_attack.mp3', 'wusc_skill_big.mp3', 'wusc_skill_1.mp3', 'wusc_skill_2.mp3', 'wusc_death.mp3');
INSERT INTO hero_sound (id, normal_attack_sound, skill_big_sound, skill_1_sound, skill_2_sound, death_sound) VALUES (21, 'heifeng_attack.mp3', 'heifeng_skill_big.mp3', 'heifeng_skill_1.mp3', 'heifeng_skill_2.mp3', 'heifeng_death.mp3');
INSERT INTO hero_sound (id, normal_attack_sound, skill_big_sound, skill_1_sound, skill_2_sound, death_sound) VALUES (27, 'yingren_attack.mp3', 'yingren_skill_big.mp3', 'yingren_skill_1.mp3', 'yingren_skill_2.mp3', 'yingren_death.mp3');
INSERT INTO hero_sound (id, normal_attack_sound, skill_big_sound, skill_1_sound, skill_2_sound, death_sound) VALUES (30, 'jinjia_attack.mp3', 'jinjia_skill_big.mp3', 'jinjia_skill_1.mp3', 'jinjia_skill_2.mp3', 'jinjia_death.mp3');
INSERT INTO hero_sound (id, normal_attack_sound, skill_big_sound, skill_1_sound, skill_2_sound, death_sound) VALUES (35, 'sujin_attack.mp3', 'sujin_skill_big.mp3', 'sujin_skill_1.mp3', 'sujin_skill_2.mp3', 'sujin_death.mp3');
INSERT INTO hero_sound (id, normal_attack_sound, skill_big_sound, skill_1_sound, skill_2_sound, death_sound) VALUES (43, 'kuandqx_attack.mp3', 'kuandqx_skill_big.mp3', 'kuandqx_skill_1.mp3', 'kuandqx_skill_2.mp3', 'kuandqx_death.mp3');
INSERT INTO hero_sound (id, normal_attack_sound, skill_big_sound, skill_1_sound, skill_2_sound, death_sound) VALUES (47, 'youming_attack.mp3', 'youming_skill_big.mp3', 'youming_skill_1.mp3', 'youming_skill_2.mp3', 'youming_death.mp3');
INSERT INTO hero_sound (id, normal_attack_sound, skill_big_sound, skill_1_sound, skill_2_sound, death_sound) VALUES (52, 'zxs_attack.mp3', 'zxs_skill_big.mp3', 'zxs_skill_1.mp3', 'zxs_skill_2.mp3', 'zxs_death.mp3');
