"""Every text the game shows, in its eleven languages.

TRANSLATIONS is the content of "MultiLanguage.plist": English key -> eleven strings indexed by
LanguageID (0 Chinese, 1 French, 2 German, 3 Spanish, 4 Russian, 5 Korean, 6 Japanese,
7 Dutch, 8 Arabic, 9 Hindi, 10 English). Chinese is written in traditional characters, like
the daily reward texts. The wording is what a native speaker would say to a young child: short,
friendly, addressing the child as "you" (du, tu, tú, ты), and in Japanese in kana only, since
young children do not read kanji yet. "seconds" follows "+3", so it takes the form a language
uses after three (Russian "секунды").

DAILY_REWARD_TEXTS are the texts the daily reward popup carries in its code (title, day
format, message per language); they are listed here only so that the fonts cover their
characters.
"""

LANGUAGES = ("Chinese", "French", "German", "Spanish", "Russian", "Korean", "Japanese",
             "Dutch", "Arabic", "Hindi", "English")

TRANSLATIONS = {
    "Choose Your Stickers": (
        "選你喜歡的貼紙", "Choisis tes autocollants", "Such dir Sticker aus", "Elige tus pegatinas",
        "Выбери наклейки", "스티커를 골라 봐", "シールをえらんでね", "Kies je stickers",
        "اختر ملصقاتك", "अपने स्टिकर चुनो", "Choose Your Stickers"),
    "High Score": (
        "最高分", "Meilleur score", "Rekord", "Récord", "Рекорд", "최고 점수", "ハイスコア",
        "Hoogste score", "أعلى نتيجة", "सबसे ज़्यादा स्कोर", "High Score"),
    "PlayMiniGame": (
        "玩小遊戲", "Mini-jeux", "Minispiele", "Minijuegos", "Мини-игры", "미니게임", "ミニゲーム",
        "Minispelletjes", "ألعاب صغيرة", "मिनी गेम खेलो", "Play Mini Games"),
    "Quit": (
        "離開", "Quitter", "Aufhören", "Salir", "Выйти", "그만하기", "やめる", "Stoppen", "خروج",
        "बाहर जाओ", "Quit"),
    "Restart": (
        "再玩一次", "Rejouer", "Noch mal", "Otra vez", "Ещё раз", "다시 하기", "もういちど",
        "Opnieuw", "مرة أخرى", "फिर से खेलो", "Restart"),
    "Score": (
        "分數", "Score", "Punkte", "Puntos", "Очки", "점수", "スコア", "Score", "النتيجة", "स्कोर",
        "Score"),
    "Store": (
        "商店", "Boutique", "Shop", "Tienda", "Магазин", "가게", "おみせ", "Winkel", "المتجر",
        "दुकान", "Store"),
    "Target": (
        "目標", "Objectif", "Ziel", "Meta", "Цель", "목표", "もくひょう", "Doel", "الهدف", "लक्ष्य",
        "Target"),
    "Target Score": (
        "目標分數", "Score à atteindre", "Zielpunkte", "Puntos para ganar", "Нужно набрать",
        "목표 점수", "もくひょうスコア", "Doelscore", "النتيجة المطلوبة", "लक्ष्य स्कोर", "Target Score"),
    "seconds": (
        "秒", "secondes", "Sekunden", "segundos", "секунды", "초", "びょう", "seconden", "ثوانٍ",
        "सेकंड", "seconds"),
    "your score": (
        "你的分數", "ton score", "deine Punkte", "tus puntos", "твои очки", "내 점수", "きみのスコア",
        "jouw score", "نتيجتك", "तुम्हारा स्कोर", "your score"),
}

DAILY_REWARD_TEXTS = (
    "Daily Care Bonus", "Day", "Play everyday to get\nbigger reward !",
    "D a i l y  C a r e  B o n u s", "D a y", "10 25 50 100 150 +",
    "日常護理獎金", "天", "每天都玩得到\n更大的獎勵 !",
    "bonus de soins quotidiens", "jour", "Jouez tous les jours pour obtenir\nplus grand récompense !",
    "Tagespflege-Bonus", "Tag", "Spielen Sie jeden Tag, um zu bekommen\ngrößere Belohnung !",
    "bono de cuidado diario", "día", "Juega todos los días para conseguir\nrecompensa más grande !",
    "бонус ежедневный уход", "день", "Играть каждый день, чтобы получить\nбольше награда !",
    "일상 관리 보너스", "일", "얻기 위해 매일 플레이\n더 큰 보상 !",
    "毎日のケアのボーナス", "日", "取得するために日常の再生\n大きな報酬 !",
    "dagelijkse verzorging bonus", "dag", "Speel elke dag om te krijgen\ngroter beloning !",
    "مكافأة الرعاية اليومية", "يوم", "تلعب كل يوم للحصول على\nأكبر مكافأة !",
    "दैनिक देखभाल बोनस", "दिन", "प्राप्त करने के लिए हर रोज खेलो\nबड़ा इनाम !",
)


def all_characters():
    """Every character any game text may show, plus printable ASCII for numbers and labels."""
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for values in TRANSLATIONS.values():
        for text in values:
            chars.update(text)
    for text in DAILY_REWARD_TEXTS:
        chars.update(text)
    chars.discard("\n")
    return chars
