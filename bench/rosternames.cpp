/*
 * Supplies the name parts from which the roster generators assemble lines, as lists of strings for
 * Latin-script names and as plain strings for Chinese ones. Each table is a function-local static,
 * built on the first call and then shared, so callers get a reference that stays valid until the
 * program's statics are destroyed.
 */
#include "rosternames.h"

const QStringList &rosterGivenNames()
{
    static const QStringList names{
        "Anna",   "Ben",     "Clara",  "David",  "Elena",   "Felix",  "Greta",    "Hugo",
        "Ida",    "Jonas",   "Kira",   "Lukas",  "Mia",     "Noah",   "Olga",     "Pavel",
        "Quinn",  "Rosa",    "Sven",   "Tara",   "Umar",    "Vera",   "Wim",      "Xenia",
        "Yara",   "Zoltan",  "Agnes",  "Bruno",  "Chloé",   "Dmitri", "Eva",      "Frida",
        "Gustav", "Hanna",   "Igor",   "José",   "Karin",   "Lars",   "Marta",    "Nils",
        "Oskar",  "Petra",   "Rafael", "Sofia",  "Tomás",   "Ulla",   "Viktor",   "Wanda",
        "Yusuf",  "Zoë",     "Amir",   "Beatriz", "Carlos", "Dagmar", "Emil",     "Fatima",
        "Gabriel", "Helena", "Ingrid", "Jakub",  "Łucja",   "Leon",   "Magnus",   "Nadia",
        "Ole",    "Paula",   "Renée",  "Samuel", "Theo",    "Ursula", "Valentin", "Wei",
        "Ahmed",  "Björn",   "Camille", "Dario", "Esther",  "Filip",  "Gisela",   "Henrik",
    };
    return names;
}

// sampleroster.cpp inserts its own entry at index 14, between "Jensen" and "Ivanova", in a copy,
// so this shared list stays unchanged.
const QStringList &rosterFamilyNames()
{
    static const QStringList names{
        "Li",     "Wang",   "Chen",   "Kim",    "Nguyen", "Müller", "García", "Smith",
        "Novák",  "Rossi",  "Dubois", "Silva",  "Kowalski", "Jensen", "Ivanova", "Park",
        "Khan",   "Santos", "Fischer", "Moreau", "Costa", "Horvat", "Nagy",
    };
    return names;
}

const QStringList &rosterFamilyStarts()
{
    static const QStringList parts{
        "Lind", "Berg", "Hol",  "Kar",  "Mar",  "Sand", "Ström", "Wal",  "Fal",  "Gran",
        "Hed",  "Jor",  "Kvar", "Lund", "Mor",  "Nor",  "Ost",   "Pal",  "Ros",  "Sol",
        "Tor",  "Val",  "Ald",  "Bran", "Cor",  "Dal",  "Eng",   "Fern", "Gol",  "Har",
        "Ives", "Kes",  "Lom",  "Mell", "Nov",  "Ors",  "Pet",   "Ran",  "Sever", "Tam",
    };
    return parts;
}

// One number picks both halves: with the 32 ends sampleroster.cpp has after its insertion at index
// 23, 76 gives start 76 / 32 = 2 and end 76 % 32 = 12, "Holetti".
const QStringList &rosterFamilyEnds()
{
    static const QStringList parts{
        "qvist", "ström", "berg",  "son",   "sen",  "man",   "ova",  "ić",
        "ez",    "ski",   "er",    "ini",   "etti", "ov",    "ard",  "ley",
        "ton",   "well",  "ford",  "stad",  "holm", "gren",  "dahl", "ello",
        "ano",   "escu",  "enko",  "ak",    "ády",  "ille",  "eau",
    };
    return parts;
}

// Picked by QChar, so each character must fit one UTF-16 unit; one needing a surrogate pair would
// be cut in half.
const QString &rosterChineseFamilies()
{
    static const QString chars = QStringLiteral(
        "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程苏魏吕丁任沈姚卢姜崔钟谭陆汪范金石廖贾夏韦方白邹孟熊秦邱江尹薛段雷侯龙史陶黎贺顾毛郝龚邵万钱严武戴莫孔向汤");
    return chars;
}

// chineseName() draws from here once or twice, independently, so a character can repeat within a
// name.
const QString &rosterChineseGivens()
{
    static const QString chars = QStringLiteral(
        "伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平刚桂英华玉兰萍红建文辉力鹏飞斌宇浩凯健俊帆帅旭宁琳雪梅晨晓欣怡佳慧颖婷悦子涵思雨萱可馨宏志海波峰亮博瑞泽轩然嘉诚安远心梓睿一乐昊天");
    return chars;
}
