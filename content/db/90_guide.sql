-- New-player guide: story talks, the guide heroes, instruction bubbles and the
-- two teams of the scripted first battle (friends 1 the player, 0 the enemy).

CREATE TABLE guide_talk (
  id INTEGER,
  left_right INTEGER,
  talk TEXT,
  hero_name TEXT,
  big_head_art TEXT,
  PRIMARY KEY (id)
);
INSERT INTO guide_talk (id, left_right, talk, hero_name, big_head_art) VALUES (1, 0, '敌人来势汹汹，大家小心！', '皇甫仙仙', 'big_huangxx.png');
INSERT INTO guide_talk (id, left_right, talk, hero_name, big_head_art) VALUES (2, 1, '别怕，看我们的！', '苏瑾', 'big_sujin.png');
INSERT INTO guide_talk (id, left_right, talk, hero_name, big_head_art) VALUES (3, 0, '能量已满，点击头像释放绝技！', '皇甫仙仙', 'big_huangxx.png');
INSERT INTO guide_talk (id, left_right, talk, hero_name, big_head_art) VALUES (4, 1, '就是现在，放大招！', '苏瑾', 'big_sujin.png');
INSERT INTO guide_talk (id, left_right, talk, hero_name, big_head_art) VALUES (11, 0, '落霞村被山贼占了，我们去把他们赶走。', '铁壁岩山', 'big_yanshan.png');
INSERT INTO guide_talk (id, left_right, talk, hero_name, big_head_art) VALUES (12, 1, '正合我意，走吧！', '赤焰刀客', 'big_chiyan.png');
INSERT INTO guide_talk (id, left_right, talk, hero_name, big_head_art) VALUES (13, 0, '山贼已退，村民们得救了。', '铁壁岩山', 'big_yanshan.png');
INSERT INTO guide_talk (id, left_right, talk, hero_name, big_head_art) VALUES (14, 1, '前面还有更多敌人，继续前进！', '赤焰刀客', 'big_chiyan.png');
INSERT INTO guide_talk (id, left_right, talk, hero_name, big_head_art) VALUES (15, 0, '将军冢中阴气森森，小心埋伏。', '青鸾剑姬', 'big_qingluan.png');
INSERT INTO guide_talk (id, left_right, talk, hero_name, big_head_art) VALUES (16, 1, '有我在，不必担心。', '金甲神将', 'big_jinjia.png');

CREATE TABLE user_guide (
  id INTEGER,
  heros TEXT,
  PRIMARY KEY (id)
);
INSERT INTO user_guide (id, heros) VALUES (1, '6000,9000,3000');

CREATE TABLE guide_check (
  id INTEGER,
  "text" TEXT,
  left_right INTEGER,
  x INTEGER,
  y INTEGER,
  PRIMARY KEY (id)
);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (1, '主公，酒馆里有英雄等着你，点击这里进入抽卡', 1, 420, 330);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (2, '免费抽一次试试手气', 0, 274, 256);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (3, '又一位英雄加入了队伍！关闭后继续', 1, 560, 420);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (4, '再用钻石抽一次', 0, 348, 362);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (5, '恭喜获得新英雄！关闭后再用钻石抽一次', 1, 560, 420);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (6, '英雄已经集结，点击这里进入战役', 0, 380, 300);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (7, '点击第一个关卡，开始你的征程', 1, 300, 260);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (8, '点击英雄头像，让他们上阵', 0, 420, 360);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (9, '本波敌人已被击退，点击箭头前往下一波', 1, 600, 360);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (10, '能量满了！点击头像释放绝技', 0, 300, 200);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (11, '点击这里展开菜单', 1, 620, 420);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (12, '战斗胜利！', 0, 644, 186);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (13, '点击英雄查看详情', 1, 500, 360);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (14, '点击这里', 0, 560, 300);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (15, '点击这里穿上装备', 1, 520, 300);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (16, '装备穿好了，点击关闭', 0, 600, 440);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (17, '点击返回主城', 1, 200, 440);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (18, '任务奖励可以领取了，点击展开菜单', 0, 620, 420);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (19, '点击进入商店', 1, 403, 257);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (20, '购买一件商品', 0, 440, 310);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (21, '竞技场开启了，点击进入', 1, 477, 363);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (22, '点击设置防守阵容', 0, 514, 416);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (23, '选择一名对手挑战', 1, 551, 169);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (24, '点击返回主城', 0, 588, 222);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (25, '商店开张了，点击进去看看', 1, 500, 330);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (26, '点击强化装备', 0, 662, 328);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (27, '金币不够？点金手可以用钻石兑换金币', 1, 600, 420);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (28, '时光之穴开启了，点击进入', 0, 360, 330);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (29, '选择开放的副本', 1, 273, 187);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (30, '装备强化开启了，点击进入', 0, 400, 330);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (31, '选择要强化的装备', 1, 347, 293);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (32, '英雄试炼开启了，点击进入', 0, 500, 330);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (33, '选择开放的试炼', 1, 421, 399);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (34, '点击签到', 0, 458, 152);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (35, '点击头像查看战队信息，还可以修改名字', 1, 300, 400);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (36, '点击这里每日签到领奖励', 0, 300, 400);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (37, '点击返回主城，商店有好东西', 1, 200, 440);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (38, '点击升级技能', 0, 606, 364);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (39, '点击升星', 1, 643, 417);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (40, '引导完成，祝你游戏愉快！', 0, 680, 170);

CREATE TABLE first_battle (
  id INTEGER,
  friends INTEGER,
  hero_id INTEGER,
  level INTEGER,
  star INTEGER,
  color INTEGER,
  PRIMARY KEY (id)
);
INSERT INTO first_battle (id, friends, hero_id, level, star, color) VALUES (1, 1, 6, 30, 3, 3);
INSERT INTO first_battle (id, friends, hero_id, level, star, color) VALUES (2, 1, 35, 30, 3, 3);
INSERT INTO first_battle (id, friends, hero_id, level, star, color) VALUES (3, 1, 3, 30, 3, 3);
INSERT INTO first_battle (id, friends, hero_id, level, star, color) VALUES (4, 1, 1, 30, 3, 3);
INSERT INTO first_battle (id, friends, hero_id, level, star, color) VALUES (5, 1, 14, 30, 3, 3);
INSERT INTO first_battle (id, friends, hero_id, level, star, color) VALUES (6, 0, 21, 25, 2, 2);
INSERT INTO first_battle (id, friends, hero_id, level, star, color) VALUES (7, 0, 27, 25, 2, 2);
INSERT INTO first_battle (id, friends, hero_id, level, star, color) VALUES (8, 0, 47, 25, 2, 2);
INSERT INTO first_battle (id, friends, hero_id, level, star, color) VALUES (9, 0, 11, 25, 2, 2);
INSERT INTO first_battle (id, friends, hero_id, level, star, color) VALUES (10, 0, 30, 28, 3, 3);
