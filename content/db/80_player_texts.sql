-- Player levels, currency pictures, system prompts (the player-facing texts),
-- function unlock levels and the parts of random nicknames.

CREATE TABLE user_level (
  id INTEGER,
  hero_level INTEGER,
  need_experience INTEGER,
  energy_base_uplimit INTEGER,
  add_energy INTEGER,
  info_1 TEXT,
  info_2 TEXT,
  PRIMARY KEY (id)
);
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (1, 11, 35, 60, 10, '英雄等级上限提升至11级', '体力上限提升至60');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (2, 12, 80, 62, 10, '英雄等级上限提升至12级', '体力上限提升至62');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (3, 13, 135, 64, 10, '英雄等级上限提升至13级', '体力上限提升至64');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (4, 14, 200, 66, 10, '英雄等级上限提升至14级', '体力上限提升至66');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (5, 15, 275, 68, 11, '英雄等级上限提升至15级', '体力上限提升至68');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (6, 16, 360, 70, 11, '英雄等级上限提升至16级', '体力上限提升至70');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (7, 17, 455, 72, 11, '英雄等级上限提升至17级', '体力上限提升至72');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (8, 18, 560, 74, 11, '英雄等级上限提升至18级', '体力上限提升至74');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (9, 19, 675, 76, 11, '英雄等级上限提升至19级', '体力上限提升至76');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (10, 20, 800, 78, 12, '英雄等级上限提升至20级', '体力上限提升至78');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (11, 21, 935, 80, 12, '英雄等级上限提升至21级', '体力上限提升至80');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (12, 22, 1080, 82, 12, '英雄等级上限提升至22级', '体力上限提升至82');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (13, 23, 1235, 84, 12, '英雄等级上限提升至23级', '体力上限提升至84');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (14, 24, 1400, 86, 12, '英雄等级上限提升至24级', '体力上限提升至86');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (15, 25, 1575, 88, 13, '英雄等级上限提升至25级', '体力上限提升至88');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (16, 26, 1760, 90, 13, '英雄等级上限提升至26级', '体力上限提升至90');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (17, 27, 1955, 92, 13, '英雄等级上限提升至27级', '体力上限提升至92');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (18, 28, 2160, 94, 13, '英雄等级上限提升至28级', '体力上限提升至94');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (19, 29, 2375, 96, 13, '英雄等级上限提升至29级', '体力上限提升至96');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (20, 30, 2600, 98, 14, '英雄等级上限提升至30级', '体力上限提升至98');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (21, 31, 2835, 100, 14, '英雄等级上限提升至31级', '体力上限提升至100');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (22, 32, 3080, 102, 14, '英雄等级上限提升至32级', '体力上限提升至102');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (23, 33, 3335, 104, 14, '英雄等级上限提升至33级', '体力上限提升至104');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (24, 34, 3600, 106, 14, '英雄等级上限提升至34级', '体力上限提升至106');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (25, 35, 3875, 108, 15, '英雄等级上限提升至35级', '体力上限提升至108');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (26, 36, 4160, 110, 15, '英雄等级上限提升至36级', '体力上限提升至110');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (27, 37, 4455, 112, 15, '英雄等级上限提升至37级', '体力上限提升至112');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (28, 38, 4760, 114, 15, '英雄等级上限提升至38级', '体力上限提升至114');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (29, 39, 5075, 116, 15, '英雄等级上限提升至39级', '体力上限提升至116');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (30, 40, 5400, 118, 16, '英雄等级上限提升至40级', '体力上限提升至118');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (31, 41, 5735, 120, 16, '英雄等级上限提升至41级', '体力上限提升至120');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (32, 42, 6080, 122, 16, '英雄等级上限提升至42级', '体力上限提升至122');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (33, 43, 6435, 124, 16, '英雄等级上限提升至43级', '体力上限提升至124');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (34, 44, 6800, 126, 16, '英雄等级上限提升至44级', '体力上限提升至126');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (35, 45, 7175, 128, 17, '英雄等级上限提升至45级', '体力上限提升至128');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (36, 46, 7560, 130, 17, '英雄等级上限提升至46级', '体力上限提升至130');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (37, 47, 7955, 132, 17, '英雄等级上限提升至47级', '体力上限提升至132');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (38, 48, 8360, 134, 17, '英雄等级上限提升至48级', '体力上限提升至134');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (39, 49, 8775, 136, 17, '英雄等级上限提升至49级', '体力上限提升至136');
INSERT INTO user_level (id, hero_level, need_experience, energy_base_uplimit, add_energy, info_1, info_2) VALUES (40, 50, 0, 138, 18, '英雄等级上限提升至50级', '体力上限提升至138');

CREATE TABLE currency_style (
  "type" INTEGER,
  art TEXT,
  art_title TEXT,
  info TEXT,
  PRIMARY KEY ("type")
);
INSERT INTO currency_style ("type", art, art_title, info) VALUES (0, 'gold.png', 'store_title_normal.png', '金币，用于强化、升级和购买道具。');
INSERT INTO currency_style ("type", art, art_title, info) VALUES (1, 'diamond.png', 'store_title_pvp.png', '钻石，珍贵的货币，可购买体力与金币。');
INSERT INTO currency_style ("type", art, art_title, info) VALUES (2, 'pvp_coin.png', 'store_title_pve.png', '竞技币，在竞技场商店中使用。');
INSERT INTO currency_style ("type", art, art_title, info) VALUES (3, 'pve_coin.png', 'store_title_vip.png', '远征币，在远征商店中使用。');

CREATE TABLE system_prompt (
  id INTEGER,
  info TEXT,
  PRIMARY KEY (id)
);
INSERT INTO system_prompt (id, info) VALUES (1, '钻石不足，是否前往充值？');
INSERT INTO system_prompt (id, info) VALUES (2, '金币不足');
INSERT INTO system_prompt (id, info) VALUES (3, '体力不足');
INSERT INTO system_prompt (id, info) VALUES (4, '今天次数已用完，请明天再来吧');
INSERT INTO system_prompt (id, info) VALUES (5, '背包已满');
INSERT INTO system_prompt (id, info) VALUES (6, '操作成功');
INSERT INTO system_prompt (id, info) VALUES (7, '网络连接失败，请稍后重试');
INSERT INTO system_prompt (id, info) VALUES (8, '请先登录');
INSERT INTO system_prompt (id, info) VALUES (9, '今日重置次数已用完');
INSERT INTO system_prompt (id, info) VALUES (10, '领取成功');
INSERT INTO system_prompt (id, info) VALUES (11, '购买成功');
INSERT INTO system_prompt (id, info) VALUES (12, '出售成功');
INSERT INTO system_prompt (id, info) VALUES (13, '合成成功');
INSERT INTO system_prompt (id, info) VALUES (14, '强化成功');
INSERT INTO system_prompt (id, info) VALUES (15, '升级成功');
INSERT INTO system_prompt (id, info) VALUES (16, '昵称太短，请重新输入');
INSERT INTO system_prompt (id, info) VALUES (17, '竞技币不足');
INSERT INTO system_prompt (id, info) VALUES (18, '远征币不足');
INSERT INTO system_prompt (id, info) VALUES (19, '该功能尚未开启');
INSERT INTO system_prompt (id, info) VALUES (20, '等级达到%d级方能开启该关卡');
INSERT INTO system_prompt (id, info) VALUES (21, '%d月签到奖励');
INSERT INTO system_prompt (id, info) VALUES (22, '钻石');
INSERT INTO system_prompt (id, info) VALUES (23, '累计签到%d天可领取');
INSERT INTO system_prompt (id, info) VALUES (24, '请先选择要强化的装备');
INSERT INTO system_prompt (id, info) VALUES (25, '该位置没有装备');
INSERT INTO system_prompt (id, info) VALUES (26, '已满星');
INSERT INTO system_prompt (id, info) VALUES (27, '强化所需金币');
INSERT INTO system_prompt (id, info) VALUES (28, '没有可以选择的英雄');
INSERT INTO system_prompt (id, info) VALUES (29, '技能点不足');
INSERT INTO system_prompt (id, info) VALUES (30, '技能等级不能超过英雄等级');
INSERT INTO system_prompt (id, info) VALUES (31, '英雄等级已达上限');
INSERT INTO system_prompt (id, info) VALUES (32, '金币不足，是否使用点金手兑换金币？');
INSERT INTO system_prompt (id, info) VALUES (33, '今日购买次数已用完');
INSERT INTO system_prompt (id, info) VALUES (34, '请选择服务器');
INSERT INTO system_prompt (id, info) VALUES (35, '正在加载资源……');
INSERT INTO system_prompt (id, info) VALUES (36, '正在检查更新……');
INSERT INTO system_prompt (id, info) VALUES (37, '正在进入游戏……');
INSERT INTO system_prompt (id, info) VALUES (38, '登录失败，请检查账号和密码');
INSERT INTO system_prompt (id, info) VALUES (39, '请选择上阵英雄');
INSERT INTO system_prompt (id, info) VALUES (40, '装备未穿戴齐全，无法进阶');
INSERT INTO system_prompt (id, info) VALUES (41, '魂石数量不足');
INSERT INTO system_prompt (id, info) VALUES (42, '卸下');
INSERT INTO system_prompt (id, info) VALUES (43, '装备');
INSERT INTO system_prompt (id, info) VALUES (44, '合成');
INSERT INTO system_prompt (id, info) VALUES (45, '穿戴');
INSERT INTO system_prompt (id, info) VALUES (46, '获得途径');
INSERT INTO system_prompt (id, info) VALUES (47, '需要等级：%d');
INSERT INTO system_prompt (id, info) VALUES (48, '需要等级：%d');
INSERT INTO system_prompt (id, info) VALUES (49, '材料不足，无法合成');
INSERT INTO system_prompt (id, info) VALUES (50, '英雄已拥有');
INSERT INTO system_prompt (id, info) VALUES (51, '召唤成功');
INSERT INTO system_prompt (id, info) VALUES (52, '升星成功');
INSERT INTO system_prompt (id, info) VALUES (53, '进阶成功');
INSERT INTO system_prompt (id, info) VALUES (54, '经验药水不足');
INSERT INTO system_prompt (id, info) VALUES (55, '碎片数量不足');
INSERT INTO system_prompt (id, info) VALUES (56, '金币不足，无法合成');
INSERT INTO system_prompt (id, info) VALUES (57, '任务尚未完成');
INSERT INTO system_prompt (id, info) VALUES (58, '不能和自己私聊');
INSERT INTO system_prompt (id, info) VALUES (59, '是否花费%d钻石清除冷却时间？');
INSERT INTO system_prompt (id, info) VALUES (60, '是否进行今天第%d次购买，花费%d钻石购买%d次挑战机会？');
INSERT INTO system_prompt (id, info) VALUES (61, '重置后远征进度将从第一关开始，是否重置？');
INSERT INTO system_prompt (id, info) VALUES (62, '获得金币%d');
INSERT INTO system_prompt (id, info) VALUES (63, '强化失败，请稍后重试');
INSERT INTO system_prompt (id, info) VALUES (64, '英雄星级已满');
INSERT INTO system_prompt (id, info) VALUES (65, '力量');
INSERT INTO system_prompt (id, info) VALUES (66, '敏捷');
INSERT INTO system_prompt (id, info) VALUES (67, '智力');
INSERT INTO system_prompt (id, info) VALUES (68, '生命');
INSERT INTO system_prompt (id, info) VALUES (69, '物理攻击');
INSERT INTO system_prompt (id, info) VALUES (70, '魔法攻击');
INSERT INTO system_prompt (id, info) VALUES (71, '物理护甲');
INSERT INTO system_prompt (id, info) VALUES (72, '魔法抗性');
INSERT INTO system_prompt (id, info) VALUES (73, '暴击');
INSERT INTO system_prompt (id, info) VALUES (74, '命中');
INSERT INTO system_prompt (id, info) VALUES (75, '闪避');
INSERT INTO system_prompt (id, info) VALUES (76, '吸血');
INSERT INTO system_prompt (id, info) VALUES (77, '生命回复');
INSERT INTO system_prompt (id, info) VALUES (78, '能量回复');
INSERT INTO system_prompt (id, info) VALUES (79, '今日挑战次数已用完');
INSERT INTO system_prompt (id, info) VALUES (80, 'VIP等级不足，今日购买次数已用完');

CREATE TABLE function_limit_level (
  id INTEGER,
  user_level_limit INTEGER,
  vip_level_limit INTEGER,
  description TEXT,
  PRIMARY KEY (id)
);
INSERT INTO function_limit_level (id, user_level_limit, vip_level_limit, description) VALUES (1, 3, 0, '战队等级3级并通关第二个引导关卡后开启商店');
INSERT INTO function_limit_level (id, user_level_limit, vip_level_limit, description) VALUES (2, 10, 0, '战队等级10级开启竞技场');
INSERT INTO function_limit_level (id, user_level_limit, vip_level_limit, description) VALUES (3, 14, 0, '战队等级14级开启时光之穴');
INSERT INTO function_limit_level (id, user_level_limit, vip_level_limit, description) VALUES (4, 20, 0, '战队等级20级开启装备强化');
INSERT INTO function_limit_level (id, user_level_limit, vip_level_limit, description) VALUES (5, 25, 0, '战队等级25级开启英雄试炼');
INSERT INTO function_limit_level (id, user_level_limit, vip_level_limit, description) VALUES (6, 0, 4, 'VIP4开启神秘商店');
INSERT INTO function_limit_level (id, user_level_limit, vip_level_limit, description) VALUES (7, 18, 0, '战队等级18级开启远征');
INSERT INTO function_limit_level (id, user_level_limit, vip_level_limit, description) VALUES (8, 12, 0, '战队等级12级开启点金手');

CREATE TABLE user_name_change (
  id INTEGER,
  title TEXT,
  surname TEXT,
  "name" TEXT,
  PRIMARY KEY (id)
);
INSERT INTO user_name_change (id, title, surname, "name") VALUES (1, '无敌的', '李', '逍遥');
INSERT INTO user_name_change (id, title, surname, "name") VALUES (2, '潇洒的', '王', '无忌');
INSERT INTO user_name_change (id, title, surname, "name") VALUES (3, '神秘的', '张', '青云');
INSERT INTO user_name_change (id, title, surname, "name") VALUES (4, '冷酷的', '刘', '飞羽');
INSERT INTO user_name_change (id, title, surname, "name") VALUES (5, '快乐的', '陈', '长风');
INSERT INTO user_name_change (id, title, surname, "name") VALUES (6, '勇敢的', '杨', '若雪');
INSERT INTO user_name_change (id, title, surname, "name") VALUES (7, '沉默的', '赵', '寒江');
INSERT INTO user_name_change (id, title, surname, "name") VALUES (8, '疯狂的', '黄', '子墨');
INSERT INTO user_name_change (id, surname, "name") VALUES (9, '周', '星河');
INSERT INTO user_name_change (id, surname, "name") VALUES (10, '吴', '明月');
INSERT INTO user_name_change (id, surname) VALUES (11, '徐');
INSERT INTO user_name_change (id, surname) VALUES (12, '孙');
