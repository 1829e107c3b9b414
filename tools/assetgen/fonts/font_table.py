"""Which free font stands in for each font name the game asks for, and the fallback chain.

Every source is a file of a Debian font package (listed in scripts/setup); the package's
copyright file goes along as the licence. The choice follows the look each name suggests:
rounded and cheerful for the kids' labels, a bold face made for children learning to read for
the reward day numbers of "Cookies", a heavy italic for the racing-style "Cars", a retro
script for the 70s-style "Brady Bunch Remastered", the Verdana-like DejaVu Sans for "Verdana",
and the heaviest available grotesque for "Arial Black".
"""

from dataclasses import dataclass

OTF = "/usr/share/fonts/opentype"
TTF = "/usr/share/fonts/truetype"


@dataclass(frozen=True)
class Source:
    path: str
    package: str  # Debian package that ships it (its copyright file is the licence)


NAMED = {
    "Babycakes": Source(OTF + "/comic-neue/ComicNeue-Bold.otf", "fonts-comic-neue"),
    "Cars": Source(TTF + "/roboto/unhinted/RobotoTTF/Roboto-BlackItalic.ttf",
                   "fonts-roboto-unhinted"),
    "Cookies": Source(TTF + "/andika/Andika-Bold.ttf", "fonts-sil-andika"),
    "Brady Bunch Remastered": Source(OTF + "/lobster/lobster.otf", "fonts-lobster"),
    "Verdana": Source(TTF + "/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"),
    "Carter One": Source(TTF + "/comfortaa/Comfortaa-Bold.ttf", "fonts-comfortaa"),
    "Arial Black": Source(OTF + "/league-spartan/LeagueSpartan-Black.otf", "fonts-league-spartan"),
}

# Used for any name without an entry and for characters the chain does not cover.
DEFAULT = Source(TTF + "/dejavu/DejaVuSans.ttf", "fonts-dejavu-core")


@dataclass(frozen=True)
class Fallback:
    source: Source
    output: str          # file name of the subset in assets/fonts/
    ranges: tuple        # code point ranges (inclusive) of the script it covers
    font_number: int = 0  # face inside a font collection (.ttc)


# Tried in this order when the requested font lacks a character. The CJK face is the
# traditional-Chinese one, since the Chinese texts use traditional characters; it also
# carries every kana and hangul syllable the Japanese and Korean texts need.
FALLBACKS = (
    Fallback(Source(OTF + "/noto/NotoSansCJK-Bold.ttc", "fonts-noto-cjk"),
             "NotoSansCJKtc-Bold-subset.otf",
             ((0x1100, 0x11FF), (0x3000, 0x30FF), (0x3130, 0x318F), (0x3400, 0x4DBF),
              (0x4E00, 0x9FFF), (0xAC00, 0xD7AF), (0xFF00, 0xFFEF)),
             font_number=3),
    Fallback(Source(TTF + "/noto/NotoSansArabic-Bold.ttf", "fonts-noto-core"),
             "NotoSansArabic-Bold-subset.ttf",
             ((0x0600, 0x06FF), (0x0750, 0x077F), (0xFB50, 0xFDFF), (0xFE70, 0xFEFF))),
    Fallback(Source(TTF + "/noto/NotoSansDevanagari-Bold.ttf", "fonts-noto-core"),
             "NotoSansDevanagari-Bold-subset.ttf",
             ((0x0900, 0x097F), (0xA8E0, 0xA8FF), (0x200C, 0x200D))),
)

CYRILLIC = ((0x0400, 0x04FF),)
ROBOTO = TTF + "/roboto/unhinted"

# A font's own fallbacks, tried before the shared ones: for a script the font lacks, a face of about
# the same width per letter, so a translated text takes the room the English one does (the shared
# DejaVu Sans is a fifth wider than Comic Neue). Measured on the Latin alphabet at one size: Comic Neue
# Bold 46.6, Roboto Condensed Bold 44.9; League Spartan Black 52.1, Roboto Black 51.1; Lobster 44.2.
OWN_FALLBACKS = {
    "Babycakes": (Fallback(Source(ROBOTO + "/RobotoCondensed-Bold.ttf", "fonts-roboto-unhinted"),
                           "RobotoCondensed-Bold-cyrillic.ttf", CYRILLIC),),
    "Brady Bunch Remastered": (Fallback(Source(ROBOTO + "/RobotoCondensed-Bold.ttf", "fonts-roboto-unhinted"),
                                        "RobotoCondensed-Bold-cyrillic.ttf", CYRILLIC),),
    "Arial Black": (Fallback(Source(ROBOTO + "/RobotoTTF/Roboto-Black.ttf", "fonts-roboto-unhinted"),
                             "Roboto-Black-cyrillic.ttf", CYRILLIC),),
}

# Kept in every subset so that digits, spaces and punctuation inside a run of that script
# shape with the same font.
COMMON_CHARACTERS = " 0123456789!%+-.:?"
