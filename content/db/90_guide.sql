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
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (1, '点击这里进入抽卡', 1, 237, 203);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (2, '免费抽一次试试手气', 0, 274, 256);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (3, '恭喜获得新英雄！', 1, 311, 309);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (4, '再用钻石抽一次', 0, 348, 362);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (5, '又一位英雄加入了队伍', 1, 385, 415);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (6, '点击进入战役', 0, 422, 168);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (7, '点击第一个关卡', 1, 459, 221);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (8, '选择英雄上阵', 0, 496, 274);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (9, '点击下一步', 1, 533, 327);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (10, '能量满了，点击头像释放绝技', 0, 570, 380);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (11, '点击开始战斗', 1, 607, 433);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (12, '战斗胜利！', 0, 644, 186);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (13, '点击英雄查看详情', 1, 681, 239);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (14, '点击这里打开英雄', 0, 218, 292);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (15, '点击合成装备', 1, 255, 345);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (16, '点击关闭', 0, 292, 398);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (17, '点击返回', 1, 329, 151);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (18, '点击任务领取奖励', 0, 366, 204);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (19, '点击进入商店', 1, 403, 257);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (20, '购买一件商品', 0, 440, 310);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (21, '竞技场开启了，点击进入', 1, 477, 363);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (22, '点击设置防守阵容', 0, 514, 416);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (23, '选择一名对手挑战', 1, 551, 169);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (24, '点击返回主城', 0, 588, 222);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (25, '点击领取任务奖励', 1, 625, 275);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (26, '点击强化装备', 0, 662, 328);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (27, '金币不够？点金手可以用钻石兑换金币', 1, 699, 381);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (28, '时光之穴开启了，点击进入', 0, 236, 434);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (29, '选择开放的副本', 1, 273, 187);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (30, '装备强化开启了，点击进入', 0, 310, 240);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (31, '选择要强化的装备', 1, 347, 293);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (32, '英雄试炼开启了，点击进入', 0, 384, 346);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (33, '选择开放的试炼', 1, 421, 399);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (34, '点击签到', 0, 458, 152);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (35, '点击这里查看战队信息', 1, 495, 205);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (36, '点击这里每日签到领奖励', 0, 532, 258);
INSERT INTO guide_check (id, "text", left_right, x, y) VALUES (37, '点击领取', 1, 569, 311);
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
