-- Task chains (each row names the next; check point tasks are keyed by the check
-- point id, player level tasks by the level, hero count tasks by the count),
-- daily activities by action number, and the sign-in reward of each day.
-- daily_reward has reward codes of its own: 0 gold, 1 player experience,
-- 6 hero fragment, 8 diamonds, 9 expedition coins, 10 arena coins, 11 energy,
-- 2-5 and 7 an item by id.

CREATE TABLE task_check_point_reward (
  id INTEGER,
  next_id INTEGER,
  check_point_count INTEGER,
  item_type INTEGER,
  item_id INTEGER,
  item_count INTEGER,
  "name" TEXT,
  description TEXT,
  art TEXT,
  PRIMARY KEY (id)
);
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (1001, 1002, 1, 0, 0, 500, '征战：落霞村', '通关关卡落霞村。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (1002, 1003, 1, 0, 0, 1000, '征战：青石驿', '通关关卡青石驿。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (1003, 1004, 1, 0, 0, 1500, '征战：断魂桥', '通关关卡断魂桥。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (1004, 1005, 1, 9, 0, 20, '征战：黑松林', '通关关卡黑松林。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (1005, 1006, 1, 0, 0, 2500, '征战：鹰愁涧', '通关关卡鹰愁涧。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (1006, 1007, 1, 0, 0, 3000, '征战：古战场', '通关关卡古战场。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (1007, 1008, 1, 0, 0, 3500, '征战：白骨坡', '通关关卡白骨坡。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (1008, 1009, 1, 9, 0, 20, '征战：将军冢', '通关关卡将军冢。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (1009, 1010, 1, 0, 0, 4500, '征战：寒铁关', '通关关卡寒铁关。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (1010, 1011, 1, 0, 0, 5000, '征战：风雷谷', '通关关卡风雷谷。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (1011, 1012, 1, 0, 0, 5500, '征战：赤水渡', '通关关卡赤水渡。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (1012, 1013, 1, 9, 0, 20, '征战：望月台', '通关关卡望月台。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (1013, 1014, 1, 0, 0, 6500, '征战：藏兵洞', '通关关卡藏兵洞。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (1014, 1015, 1, 0, 0, 7000, '征战：天狼寨', '通关关卡天狼寨。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (1015, 1016, 1, 0, 0, 7500, '征战：铜雀台', '通关关卡铜雀台。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (1016, 0, 1, 9, 0, 20, '征战：烈焰城', '通关关卡烈焰城。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (2001, 2002, 1, 0, 0, 500, '征战：落霞村', '通关关卡落霞村。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (2002, 2003, 1, 0, 0, 1000, '征战：青石驿', '通关关卡青石驿。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (2003, 2004, 1, 0, 0, 1500, '征战：断魂桥', '通关关卡断魂桥。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (2004, 2005, 1, 9, 0, 20, '征战：黑松林', '通关关卡黑松林。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (2005, 2006, 1, 0, 0, 2500, '征战：鹰愁涧', '通关关卡鹰愁涧。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (2006, 2007, 1, 0, 0, 3000, '征战：古战场', '通关关卡古战场。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (2007, 2008, 1, 0, 0, 3500, '征战：白骨坡', '通关关卡白骨坡。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (2008, 2009, 1, 9, 0, 20, '征战：将军冢', '通关关卡将军冢。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (2009, 2010, 1, 0, 0, 4500, '征战：寒铁关', '通关关卡寒铁关。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (2010, 2011, 1, 0, 0, 5000, '征战：风雷谷', '通关关卡风雷谷。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (2011, 2012, 1, 0, 0, 5500, '征战：赤水渡', '通关关卡赤水渡。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (2012, 2013, 1, 9, 0, 20, '征战：望月台', '通关关卡望月台。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (2013, 2014, 1, 0, 0, 6500, '征战：藏兵洞', '通关关卡藏兵洞。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (2014, 2015, 1, 0, 0, 7000, '征战：天狼寨', '通关关卡天狼寨。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (2015, 2016, 1, 0, 0, 7500, '征战：铜雀台', '通关关卡铜雀台。', 'task/task_battle.png');
INSERT INTO task_check_point_reward (id, next_id, check_point_count, item_type, item_id, item_count, "name", description, art) VALUES (2016, 0, 1, 9, 0, 20, '征战：烈焰城', '通关关卡烈焰城。', 'task/task_battle.png');

CREATE TABLE task_hero_color (
  id INTEGER,
  next_id INTEGER,
  hero_count INTEGER,
  hero_color INTEGER,
  item_type INTEGER,
  item_id INTEGER,
  item_count INTEGER,
  "name" TEXT,
  description TEXT,
  art TEXT,
  PRIMARY KEY (id)
);
INSERT INTO task_hero_color (id, next_id, hero_count, hero_color, item_type, item_id, item_count, "name", description, art) VALUES (1, 2, 1, 2, 9, 0, 50, '品质进阶1', '拥有1名绿色及以上品质的英雄。', 'task/task_color.png');
INSERT INTO task_hero_color (id, next_id, hero_count, hero_color, item_type, item_id, item_count, "name", description, art) VALUES (2, 3, 3, 2, 9, 0, 100, '品质进阶2', '拥有3名绿色及以上品质的英雄。', 'task/task_color.png');
INSERT INTO task_hero_color (id, next_id, hero_count, hero_color, item_type, item_id, item_count, "name", description, art) VALUES (3, 4, 3, 3, 9, 0, 150, '品质进阶3', '拥有3名绿色+1及以上品质的英雄。', 'task/task_color.png');
INSERT INTO task_hero_color (id, next_id, hero_count, hero_color, item_type, item_id, item_count, "name", description, art) VALUES (4, 5, 3, 4, 9, 0, 200, '品质进阶4', '拥有3名蓝色及以上品质的英雄。', 'task/task_color.png');
INSERT INTO task_hero_color (id, next_id, hero_count, hero_color, item_type, item_id, item_count, "name", description, art) VALUES (5, 6, 5, 5, 9, 0, 250, '品质进阶5', '拥有5名蓝色+1及以上品质的英雄。', 'task/task_color.png');
INSERT INTO task_hero_color (id, next_id, hero_count, hero_color, item_type, item_id, item_count, "name", description, art) VALUES (6, 0, 5, 6, 9, 0, 300, '品质进阶6', '拥有5名紫色及以上品质的英雄。', 'task/task_color.png');

CREATE TABLE task_user_level (
  id INTEGER,
  next_id INTEGER,
  item_type INTEGER,
  item_id INTEGER,
  item_count INTEGER,
  "name" TEXT,
  description TEXT,
  art TEXT,
  PRIMARY KEY (id)
);
INSERT INTO task_user_level (id, next_id, item_type, item_id, item_count, "name", description, art) VALUES (5, 10, 9, 0, 50, '等级达到5级', '战队等级达到5级。', 'task/task_level.png');
INSERT INTO task_user_level (id, next_id, item_type, item_id, item_count, "name", description, art) VALUES (10, 15, 9, 0, 60, '等级达到10级', '战队等级达到10级。', 'task/task_level.png');
INSERT INTO task_user_level (id, next_id, item_type, item_id, item_count, "name", description, art) VALUES (15, 20, 9, 0, 70, '等级达到15级', '战队等级达到15级。', 'task/task_level.png');
INSERT INTO task_user_level (id, next_id, item_type, item_id, item_count, "name", description, art) VALUES (20, 25, 9, 0, 80, '等级达到20级', '战队等级达到20级。', 'task/task_level.png');
INSERT INTO task_user_level (id, next_id, item_type, item_id, item_count, "name", description, art) VALUES (25, 30, 9, 0, 90, '等级达到25级', '战队等级达到25级。', 'task/task_level.png');
INSERT INTO task_user_level (id, next_id, item_type, item_id, item_count, "name", description, art) VALUES (30, 35, 9, 0, 100, '等级达到30级', '战队等级达到30级。', 'task/task_level.png');
INSERT INTO task_user_level (id, next_id, item_type, item_id, item_count, "name", description, art) VALUES (35, 40, 9, 0, 110, '等级达到35级', '战队等级达到35级。', 'task/task_level.png');
INSERT INTO task_user_level (id, next_id, item_type, item_id, item_count, "name", description, art) VALUES (40, 0, 9, 0, 120, '等级达到40级', '战队等级达到40级。', 'task/task_level.png');

CREATE TABLE task_hero_count (
  id INTEGER,
  next_id INTEGER,
  hero_count INTEGER,
  item_type INTEGER,
  item_id INTEGER,
  item_count INTEGER,
  "name" TEXT,
  description TEXT,
  art TEXT,
  PRIMARY KEY (id)
);
INSERT INTO task_hero_count (id, next_id, hero_count, item_type, item_id, item_count, "name", description, art) VALUES (3, 5, 3, 0, 0, 5000, '招募3名英雄', '拥有3名英雄。', 'task/task_hero.png');
INSERT INTO task_hero_count (id, next_id, hero_count, item_type, item_id, item_count, "name", description, art) VALUES (5, 8, 5, 0, 0, 10000, '招募5名英雄', '拥有5名英雄。', 'task/task_hero.png');
INSERT INTO task_hero_count (id, next_id, hero_count, item_type, item_id, item_count, "name", description, art) VALUES (8, 10, 8, 0, 0, 15000, '招募8名英雄', '拥有8名英雄。', 'task/task_hero.png');
INSERT INTO task_hero_count (id, next_id, hero_count, item_type, item_id, item_count, "name", description, art) VALUES (10, 12, 10, 0, 0, 20000, '招募10名英雄', '拥有10名英雄。', 'task/task_hero.png');
INSERT INTO task_hero_count (id, next_id, hero_count, item_type, item_id, item_count, "name", description, art) VALUES (12, 15, 12, 0, 0, 25000, '招募12名英雄', '拥有12名英雄。', 'task/task_hero.png');
INSERT INTO task_hero_count (id, next_id, hero_count, item_type, item_id, item_count, "name", description, art) VALUES (15, 0, 15, 0, 0, 30000, '招募15名英雄', '拥有15名英雄。', 'task/task_hero.png');

CREATE TABLE daily_reward (
  "action" INTEGER,
  "name" TEXT,
  description TEXT,
  art TEXT,
  "count" INTEGER,
  item_type_1 INTEGER,
  item_id_1 INTEGER,
  item_count_1 INTEGER,
  item_type_2 INTEGER,
  item_id_2 INTEGER,
  item_count_2 INTEGER,
  PRIMARY KEY ("action")
);
INSERT INTO daily_reward ("action", "name", description, art, "count", item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (0, '普通关卡', '通关任意普通关卡', 'daily/daily_0.png', 10, 0, 0, 10000, 1, 0, 50);
INSERT INTO daily_reward ("action", "name", description, art, "count", item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (1, '精英关卡', '通关任意精英关卡', 'daily/daily_1.png', 3, 8, 0, 20, 0, 0, 5000);
INSERT INTO daily_reward ("action", "name", description, art, "count", item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (2, '时光之穴', '挑战时光之穴', 'daily/daily_2.png', 2, 0, 0, 20000, 0, 0, 0);
INSERT INTO daily_reward ("action", "name", description, art, "count", item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (3, '英雄试炼', '挑战英雄试炼', 'daily/daily_3.png', 2, 5, 9002, 2, 0, 0, 0);
INSERT INTO daily_reward ("action", "name", description, art, "count", item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (4, '远征', '挑战远征关卡', 'daily/daily_4.png', 3, 9, 0, 200, 0, 0, 15000);
INSERT INTO daily_reward ("action", "name", description, art, "count", item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (5, '技能升级', '升级任意技能', 'daily/daily_5.png', 3, 0, 0, 5000, 0, 0, 0);
INSERT INTO daily_reward ("action", "name", description, art, "count", item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (6, '装备强化', '强化任意装备', 'daily/daily_6.png', 3, 0, 0, 5000, 0, 0, 0);
INSERT INTO daily_reward ("action", "name", description, art, "count", item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (7, '抽卡', '进行任意抽卡', 'daily/daily_7.png', 1, 0, 0, 5000, 5, 9001, 2);
INSERT INTO daily_reward ("action", "name", description, art, "count", item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (9, '竞技场', '挑战竞技场', 'daily/daily_9.png', 5, 10, 0, 100, 8, 0, 30);
INSERT INTO daily_reward ("action", "name", description, art, "count", item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (10, '点金手', '使用点金手', 'daily/daily_10.png', 1, 8, 0, 10, 0, 0, 0);
INSERT INTO daily_reward ("action", "name", description, art, "count", item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (11, '月卡', '月卡每日领取钻石', 'daily/daily_11.png', 1, 8, 0, 100, 0, 0, 0);
INSERT INTO daily_reward ("action", "name", description, art, "count", item_type_1, item_id_1, item_count_1, item_type_2, item_id_2, item_count_2) VALUES (12, '体力补给', '每天12点起，每个时段可领取一次体力', 'daily/daily_12.png', 1, 11, 0, 60, 0, 0, 0);

CREATE TABLE login (
  id INTEGER,
  diamond INTEGER,
  item_type INTEGER,
  item_id INTEGER,
  item_count INTEGER,
  art TEXT,
  vip_level INTEGER,
  vip_show INTEGER,
  vip_item_count INTEGER,
  PRIMARY KEY (id)
);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (1, 0, 0, 0, 5000, 'common/gold.png', 0, 0, 0);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (2, 0, 8, 9001, 2, 'exp_1.png', 0, 0, 0);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (3, 0, 4, 6016, 2, 'item/eqf_glove_3.png', 2, 1, 4);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (4, 0, 8, 9002, 1, 'exp_2.png', 0, 0, 0);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (5, 0, 7, 7011, 3, 'hero/shuanglang.png', 0, 0, 0);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (6, 0, 0, 0, 10000, 'common/gold.png', 2, 1, 20000);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (7, 60, 9, 0, 0, 'common/diamond.png', 0, 0, 0);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (8, 0, 8, 9001, 2, 'exp_1.png', 0, 0, 0);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (9, 0, 4, 6016, 2, 'item/eqf_glove_3.png', 2, 1, 4);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (10, 0, 8, 9002, 1, 'exp_2.png', 0, 0, 0);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (11, 0, 7, 7035, 3, 'hero/sujin.png', 0, 0, 0);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (12, 0, 0, 0, 10000, 'common/gold.png', 2, 1, 20000);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (13, 0, 0, 0, 5000, 'common/gold.png', 0, 0, 0);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (14, 70, 9, 0, 0, 'common/diamond.png', 0, 0, 0);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (15, 0, 4, 6016, 2, 'item/eqf_glove_3.png', 2, 1, 4);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (16, 0, 8, 9002, 1, 'exp_2.png', 0, 0, 0);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (17, 0, 7, 7003, 3, 'hero/qingluan.png', 0, 0, 0);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (18, 0, 0, 0, 10000, 'common/gold.png', 2, 1, 20000);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (19, 0, 0, 0, 5000, 'common/gold.png', 0, 0, 0);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (20, 0, 8, 9001, 2, 'exp_1.png', 0, 0, 0);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (21, 80, 9, 0, 0, 'common/diamond.png', 0, 0, 0);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (22, 0, 8, 9002, 1, 'exp_2.png', 0, 0, 0);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (23, 0, 7, 7021, 3, 'hero/heifeng.png', 0, 0, 0);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (24, 0, 0, 0, 10000, 'common/gold.png', 2, 1, 20000);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (25, 0, 0, 0, 5000, 'common/gold.png', 0, 0, 0);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (26, 0, 8, 9001, 2, 'exp_1.png', 0, 0, 0);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (27, 0, 4, 6016, 2, 'item/eqf_glove_3.png', 2, 1, 4);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (28, 90, 9, 0, 0, 'common/diamond.png', 0, 0, 0);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (29, 0, 7, 7052, 3, 'hero/zxs.png', 0, 0, 0);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (30, 0, 0, 0, 10000, 'common/gold.png', 2, 1, 20000);
INSERT INTO login (id, diamond, item_type, item_id, item_count, art, vip_level, vip_show, vip_item_count) VALUES (31, 0, 0, 0, 5000, 'common/gold.png', 0, 0, 0);
