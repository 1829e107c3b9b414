"""The spoken prompts: asset file name -> the words the girl says, in each of the game's languages.

File names are the game's own (misspellings included); the words are ours, chosen for a young child
where each file plays: praise after a step, a gentle invitation when she has not touched for a while.
English lines are written to the asset root under the file name, every other language's to
voices/<code>/ under the same name. Chinese is written as the Mandarin reading in tone-numbered pinyin
(the words it reads are in the comment beside it): the Debian voice reads pinyin well but most
characters only letter by letter. Japanese is written in kana, particles as they sound.
"""

# Per language: the folder under assets/ ("" for the root), the speech engine and its voice. A
# bright, young-sounding girl: espeak-ng's female variant 4, pitched high and a bit slow; English has
# a better-sounding Debian voice (festival's HTS voice), raised a little to sound younger and slowed
# to the pace of the others.
LANGUAGES = {
    "en": ("", "festival", "cmu_us_slt_arctic_hts"),
    "zh": ("voices/zh", "espeak", "cmn-latn-pinyin+f4"),
    "fr": ("voices/fr", "espeak", "fr+f4"),
    "de": ("voices/de", "espeak", "de+f4"),
    "es": ("voices/es", "espeak", "es+f4"),
    "ru": ("voices/ru", "espeak", "ru+f4"),
    "ko": ("voices/ko", "espeak", "ko+f4"),
    "ja": ("voices/ja", "espeak", "ja+f4"),
    "nl": ("voices/nl", "espeak", "nl+f4"),
    "ar": ("voices/ar", "espeak", "ar+f4"),
    "hi": ("voices/hi", "espeak", "hi+f4"),
}
ESPEAK_PITCH = 88
ESPEAK_SPEED = 150
# How far festival's voice is raised, in cents, and its pace against its own.
FESTIVAL_RAISE = 200
FESTIVAL_TEMPO = 0.8

# The title says the game's name, the same in every language: spoken once, in English.
TITLE = {"curlwick.ogg": "Curl wick!"}

LINES = {
    # Countdown overlay.
    "Three_3.ogg": {
        "en": "Three!", "zh": "san1!",  # 三！
        "fr": "Trois !", "de": "Drei!", "es": "¡Tres!", "ru": "Три!", "ko": "셋!", "ja": "さん！",
        "nl": "Drie!", "ar": "ثلاثة!", "hi": "तीन!"},
    "Two_2.ogg": {
        "en": "Two!", "zh": "er4!",  # 二！
        "fr": "Deux !", "de": "Zwei!", "es": "¡Dos!", "ru": "Два!", "ko": "둘!", "ja": "に！",
        "nl": "Twee!", "ar": "اثنان!", "hi": "दो!"},
    "One_1.ogg": {
        "en": "One!", "zh": "yi1!",  # 一！
        "fr": "Un !", "de": "Eins!", "es": "¡Uno!", "ru": "Один!", "ko": "하나!", "ja": "いち！",
        "nl": "Eén!", "ar": "واحد!", "hi": "एक!"},
    "Go.ogg": {
        "en": "Go!", "zh": "kai1 shi3!",  # 開始！
        "fr": "C'est parti !", "de": "Los!", "es": "¡Ya!", "ru": "Вперёд!", "ko": "시작!", "ja": "スタート！",
        "nl": "Start!", "ar": "هيا!", "hi": "चलो!"},
    # Spa: as a product's panel opens.
    "need shampoo.ogg": {
        "en": "Let's wash my hair with shampoo!",
        "zh": "wo3 men5 yong4 xi3 fa3 jing1 xi3 tou2 fa5 ba5!",  # 我們用洗髮精洗頭髮吧！
        "fr": "Lavons mes cheveux avec du shampooing !",
        "de": "Lass uns meine Haare mit Shampoo waschen!",
        "es": "¡Vamos a lavarme el pelo con champú!",
        "ru": "Давай помоем мне волосы шампунем!",
        "ko": "샴푸로 머리를 감아요!",
        "ja": "シャンプーで かみを あらおう！",
        "nl": "Laten we mijn haar wassen met shampoo!",
        "ar": "هيا نغسل شعري بالشامبو!",
        "hi": "चलो, शैम्पू से मेरे बाल धोएँ!"},
    "apply the condisner.ogg": {
        "en": "Now some conditioner, please!",
        "zh": "xian4 zai4 qing3 ca1 yi4 dian3 hu4 fa3 ru3!",  # 現在請擦一點護髮乳！
        "fr": "Maintenant, un peu d'après-shampooing, s'il te plaît !",
        "de": "Jetzt bitte etwas Spülung!",
        "es": "¡Ahora un poco de acondicionador, por favor!",
        "ru": "А теперь немного бальзама, пожалуйста!",
        "ko": "이제 린스를 발라 주세요!",
        "ja": "こんどわ リンスを おねがい！",
        "nl": "Nu wat crèmespoeling, alsjeblieft!",
        "ar": "والآن قليلاً من البلسم من فضلك!",
        "hi": "अब थोड़ा कंडीशनर लगाओ!"},
    "apply hairserum.ogg": {
        "en": "A little hair serum, please!",
        "zh": "qing3 ca1 yi4 dian3 hu4 fa3 jing1 hua2!",  # 請擦一點護髮精華！
        "fr": "Un peu de sérum pour les cheveux, s'il te plaît !",
        "de": "Ein bisschen Haarserum, bitte!",
        "es": "¡Un poco de sérum para el pelo, por favor!",
        "ru": "Немного сыворотки для волос, пожалуйста!",
        "ko": "헤어 세럼을 조금 발라 주세요!",
        "ja": "ヘアセラムを すこし おねがい！",
        "nl": "Een beetje haarserum, alsjeblieft!",
        "ar": "قليلاً من سيروم الشعر من فضلك!",
        "hi": "थोड़ा हेयर सीरम लगाओ!"},
    # Spa: praise for the step just done, and what comes next.
    "need shower.ogg": {
        "en": "Lovely bubbles! Now the shower!",
        "zh": "hao3 piao4 liang5 de5 pao4 pao4! xian4 zai4 yong4 lian2 peng2 tou2 chong1 yi4 chong1!",
        # 好漂亮的泡泡！現在用蓮蓬頭沖一沖！
        "fr": "Quelles jolies bulles ! Maintenant, la douche !",
        "de": "So schöner Schaum! Jetzt die Dusche!",
        "es": "¡Qué burbujas tan bonitas! ¡Ahora la ducha!",
        "ru": "Какие красивые пузырьки! Теперь душ!",
        "ko": "거품이 예뻐요! 이제 샤워기예요!",
        "ja": "きれいな あわ！ つぎわ シャワーだよ！",
        "nl": "Wat een mooie bubbels! Nu de douche!",
        "ar": "يا لها من فقاعات جميلة! والآن الدش!",
        "hi": "कितने प्यारे बुलबुले! अब शावर!"},
    "wash with shower.ogg": {
        "en": "Well done! Now rinse it with the shower!",
        "zh": "zuo4 de5 hao3! xian4 zai4 yong4 lian2 peng2 tou2 chong1 gan1 jing4!",  # 做得好！現在用蓮蓬頭沖乾淨！
        "fr": "Bravo ! Maintenant, on rince avec la douche !",
        "de": "Gut gemacht! Jetzt mit der Dusche ausspülen!",
        "es": "¡Muy bien! ¡Ahora acláralo con la ducha!",
        "ru": "Молодец! Теперь смоем душем!",
        "ko": "잘했어요! 이제 샤워기로 헹궈요!",
        "ja": "じょうず！ シャワーで あらいながそう！",
        "nl": "Goed gedaan! Spoel het nu uit met de douche!",
        "ar": "أحسنت! والآن نشطفه بالدش!",
        "hi": "शाबाश! अब शावर से धो लो!"},
    "leave it for some time.ogg": {
        "en": "Let's wait a little while.",
        "zh": "wo3 men5 deng3 yi2 xia4 xia4.",  # 我們等一下下。
        "fr": "Attendons un petit moment.",
        "de": "Wir warten ein kleines bisschen.",
        "es": "Esperemos un ratito.",
        "ru": "Давай немножко подождём.",
        "ko": "조금만 기다려요.",
        "ja": "すこし まとうね。",
        "nl": "We wachten even.",
        "ar": "لننتظر قليلاً.",
        "hi": "चलो, थोड़ी देर रुकते हैं।"},
    "wow.ogg": {
        "en": "Wow!", "zh": "wa1!",  # 哇！
        "fr": "Waouh !", "de": "Wow!", "es": "¡Guau!", "ru": "Ух ты!", "ko": "와!", "ja": "わあ！",
        "nl": "Wauw!", "ar": "واو!", "hi": "वाह!"},
    "good job.ogg": {
        "en": "Good job!", "zh": "zuo4 de5 zhen1 hao3!",  # 做得真好！
        "fr": "Bien joué !", "de": "Super gemacht!", "es": "¡Buen trabajo!", "ru": "Отлично!",
        "ko": "정말 잘했어요!", "ja": "よくできました！", "nl": "Goed zo!", "ar": "عمل رائع!",
        "hi": "बहुत बढ़िया!"},
    # Styling: a gentle invitation after a while without a touch (it repeats every 11 s).
    "aa aaa.ogg": {
        "en": "La la la! Shall we play?",
        "zh": "la1 la1 la1! wo3 men5 lai2 wan2 ba5?",  # 啦啦啦！我們來玩吧？
        "fr": "La la la ! On joue ?",
        "de": "La la la! Spielen wir?",
        "es": "¡La la la! ¿Jugamos?",
        "ru": "Ля-ля-ля! Поиграем?",
        "ko": "랄라라! 우리 놀까요?",
        "ja": "ららら！ あそぼうか？",
        "nl": "La la la! Zullen we spelen?",
        "ar": "لا لا لا! هل نلعب؟",
        "hi": "ला ला ला! चलो खेलें?"},
    "getting late.ogg": {
        "en": "Let's do my hair together!",
        "zh": "wo3 men5 yi4 qi3 lai2 shu1 tou2 fa5 ba5!",  # 我們一起來梳頭髮吧！
        "fr": "Coiffons mes cheveux ensemble !",
        "de": "Lass uns zusammen meine Haare machen!",
        "es": "¡Vamos a peinarme juntos!",
        "ru": "Давай вместе сделаем мне причёску!",
        "ko": "같이 머리를 꾸며요!",
        "ja": "いっしょに かみを かわいく しよう！",
        "nl": "Laten we samen mijn haar doen!",
        "ar": "هيا نصفف شعري معاً!",
        "hi": "चलो साथ में मेरे बाल सँवारें!"},
    "hey friend waiting for you.ogg": {
        "en": "Hey friend, I'm ready when you are!",
        "zh": "hei1, peng2 you5, ni3 zhun3 bei4 hao3 le5 wo3 men5 jiu4 kai1 shi3!",
        # 嘿，朋友，你準備好了我們就開始！
        "fr": "Coucou ! Je suis prête quand tu veux !",
        "de": "Hallo! Ich bin bereit, wenn du es bist!",
        "es": "¡Hola! ¡Estoy lista cuando quieras!",
        "ru": "Привет, друг! Я готова, давай начнём!",
        "ko": "안녕! 준비되면 시작해요!",
        "ja": "ねえ、じゅんびが できたら はじめよう！",
        "nl": "Hoi! Ik ben klaar als jij klaar bent!",
        "ar": "مرحباً! أنا جاهزة، هيا نبدأ!",
        "hi": "अरे दोस्त, मैं तैयार हूँ!"},
    "hurry up.ogg": {
        "en": "Come and make my hair pretty!",
        "zh": "lai2 bang1 wo3 ba3 tou2 fa5 bian4 piao4 liang5 ba5!",  # 來幫我把頭髮變漂亮吧！
        "fr": "Viens me faire une jolie coiffure !",
        "de": "Komm, mach meine Haare schön!",
        "es": "¡Ven a dejarme el pelo bonito!",
        "ru": "Давай сделаем мои волосы красивыми!",
        "ko": "와서 내 머리를 예쁘게 해 줘요!",
        "ja": "かみを かわいく してね！",
        "nl": "Kom, maak mijn haar mooi!",
        "ar": "هيا نجعل شعري جميلاً!",
        "hi": "आओ, मेरे बाल सुंदर बनाओ!"},
    "where are you.ogg": {
        "en": "Where are you? Come and play!",
        "zh": "ni3 zai4 na3 li3? yi4 qi3 lai2 wan2 ba5!",  # 你在哪裡？一起來玩吧！
        "fr": "Où es-tu ? Viens jouer !",
        "de": "Wo bist du? Komm spielen!",
        "es": "¿Dónde estás? ¡Ven a jugar!",
        "ru": "Где ты? Давай играть!",
        "ko": "어디 있어요? 같이 놀아요!",
        "ja": "どこに いるの？ いっしょに あそぼう！",
        "nl": "Waar ben je? Kom spelen!",
        "ar": "أين أنت؟ هيا نلعب!",
        "hi": "तुम कहाँ हो? आओ खेलें!"},
    # Styling: praise after a finished step.
    "its beautiful.ogg": {
        "en": "It's beautiful!", "zh": "hao3 piao4 liang5!",  # 好漂亮！
        "fr": "C'est magnifique !", "de": "Das ist wunderschön!", "es": "¡Es precioso!",
        "ru": "Как красиво!", "ko": "정말 예뻐요!", "ja": "きれい！", "nl": "Wat mooi!",
        "ar": "إنه جميل!", "hi": "कितना सुंदर है!"},
    "thank you so much.ogg": {
        "en": "Thank you so much!", "zh": "fei1 chang2 xie4 xie5 ni3!",  # 非常謝謝你！
        "fr": "Merci beaucoup !", "de": "Vielen Dank!", "es": "¡Muchas gracias!",
        "ru": "Спасибо большое!", "ko": "정말 고마워요!", "ja": "ありがとう！", "nl": "Heel erg bedankt!",
        "ar": "شكراً جزيلاً!", "hi": "बहुत-बहुत धन्यवाद!"},
    "be careful it hurts.ogg": {
        "en": "That feels so nice!", "zh": "hao3 shu1 fu5 o1!",  # 好舒服喔！
        "fr": "Ça fait du bien !", "de": "Das fühlt sich schön an!", "es": "¡Qué agradable!",
        "ru": "Как приятно!", "ko": "기분이 정말 좋아요!", "ja": "きもちいい！", "nl": "Wat fijn!",
        "ar": "هذا شعور رائع!", "hi": "कितना अच्छा लग रहा है!"},
    "its amazing.ogg": {
        "en": "It's amazing!", "zh": "tai4 bang4 le5!",  # 太棒了！
        "fr": "C'est génial !", "de": "Das ist toll!", "es": "¡Es increíble!",
        "ru": "Это потрясающе!", "ko": "정말 멋져요!", "ja": "すごい！", "nl": "Geweldig!",
        "ar": "هذا مذهل!", "hi": "यह तो कमाल है!"},
    "i loved it.ogg": {
        "en": "I love it!", "zh": "wo3 hao3 xi3 huan1!",  # 我好喜歡！
        "fr": "J'adore !", "de": "Ich liebe es!", "es": "¡Me encanta!",
        "ru": "Мне очень нравится!", "ko": "너무 좋아요!", "ja": "だいすき！", "nl": "Ik vind het heerlijk!",
        "ar": "أحبه كثيراً!", "hi": "मुझे बहुत पसंद आया!"},
    # Styling: inviting the next tool, and the finished style.
    "put the rubberbands.ogg": {
        "en": "Let's put on the rubber bands!",
        "zh": "wo3 men5 lai2 bang3 xiang4 pi2 jin1 ba5!",  # 我們來綁橡皮筋吧！
        "fr": "Mettons les élastiques !",
        "de": "Jetzt kommen die Haargummis!",
        "es": "¡Vamos a poner las gomas!",
        "ru": "Давай наденем резинки!",
        "ko": "머리끈을 묶어요!",
        "ja": "ヘアゴムを つけよう！",
        "nl": "Laten we de elastiekjes indoen!",
        "ar": "هيا نضع الأربطة المطاطية!",
        "hi": "चलो रबर बैंड लगाएँ!"},
    "need to put the clips.ogg": {
        "en": "Now let's put in a hair pin!",
        "zh": "xian4 zai4 lai2 jia1 yi2 ge5 fa3 jia2 ba5!",  # 現在來夾一個髮夾吧！
        "fr": "Maintenant, mettons une barrette !",
        "de": "Jetzt eine Haarspange!",
        "es": "¡Ahora pongamos una horquilla!",
        "ru": "А теперь приколем заколку!",
        "ko": "이제 머리핀을 꽂아요!",
        "ja": "こんどわ ヘアピンを つけよう！",
        "nl": "Nu doen we er een haarspeld in!",
        "ar": "والآن نضع دبوس الشعر!",
        "hi": "अब एक हेयर पिन लगाएँ!"},
    "apply hair spray.ogg": {
        "en": "Now a little hair spray!",
        "zh": "xian4 zai4 pen1 yi4 dian3 fa3 jiao1!",  # 現在噴一點髮膠！
        "fr": "Maintenant, un peu de laque !",
        "de": "Jetzt ein bisschen Haarspray!",
        "es": "¡Ahora un poco de laca!",
        "ru": "А теперь немного лака!",
        "ko": "이제 헤어스프레이를 조금 뿌려요!",
        "ja": "こんどわ ヘアスプレーを すこし！",
        "nl": "Nu een beetje haarlak!",
        "ar": "والآن قليلاً من مثبت الشعر!",
        "hi": "अब थोड़ा हेयर स्प्रे!"},
    "awesome hair style.ogg": {
        "en": "What a lovely hair style!",
        "zh": "hao3 ke3 ai4 de5 fa3 xing2!",  # 好可愛的髮型！
        "fr": "Quelle jolie coiffure !",
        "de": "Was für eine schöne Frisur!",
        "es": "¡Qué peinado tan bonito!",
        "ru": "Какая чудесная причёска!",
        "ko": "정말 예쁜 머리 모양이에요!",
        "ja": "すてきな かみがた！",
        "nl": "Wat een mooi kapsel!",
        "ar": "يا لها من تسريحة جميلة!",
        "hi": "कितना प्यारा हेयर स्टाइल है!"},
    "i look so doffrents.ogg": {
        "en": "Wow, I look so pretty!",
        "zh": "wa1, wo3 hao3 piao4 liang5!",  # 哇，我好漂亮！
        "fr": "Waouh, je suis trop jolie !",
        "de": "Wow, ich sehe so hübsch aus!",
        "es": "¡Guau, qué guapa estoy!",
        "ru": "Ух ты, какая я красивая!",
        "ko": "와, 나 정말 예쁘다!",
        "ja": "わあ、わたし かわいい！",
        "nl": "Wauw, ik zie er zo mooi uit!",
        "ar": "واو، أبدو جميلة جداً!",
        "hi": "वाह, मैं कितनी सुंदर लग रही हूँ!"},
}
