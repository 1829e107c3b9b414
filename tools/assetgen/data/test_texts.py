"""The game's texts in its eleven languages (texts.py) and the table built from them.

Every key the game looks up has one text per language, written in that language's script (Japanese
in kana only, as young children read it), and the committed "MultiLanguage.plist" holds exactly
these texts, so a change to texts.py cannot ship without the regenerated table.
"""

import os
import plistlib
import sys
import unicodedata
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
import texts  # noqa: E402

TABLE = os.path.join(HERE, "..", "..", "..", "assets", "MultiLanguage.plist")

# The keys the game asks the table for.
GAME_KEYS = {"Choose Your Stickers", "High Score", "PlayMiniGame", "Quit", "Restart", "Score", "Store",
             "Target", "Target Score", "seconds", "your score"}


def scripts_of(text):
    """The scripts of the letters in `text`, by the first word of their Unicode names."""
    found = set()
    for c in text:
        if not unicodedata.category(c).startswith("L"):
            continue
        name = unicodedata.name(c, "")
        if name.startswith("CJK"):
            found.add("HAN")
        else:
            found.add(name.split()[0])
    return found


# The scripts each language's texts may use, indexed by LanguageID.
ALLOWED_SCRIPTS = (
    {"HAN"},                    # Chinese
    {"LATIN"},                  # French
    {"LATIN"},                  # German
    {"LATIN"},                  # Spanish
    {"CYRILLIC"},               # Russian
    {"HANGUL"},                 # Korean
    {"HIRAGANA", "KATAKANA", "KATAKANA-HIRAGANA"},  # Japanese: kana only (and the long-vowel mark)
    {"LATIN"},                  # Dutch
    {"ARABIC"},                 # Arabic
    {"DEVANAGARI"},             # Hindi
    {"LATIN"},                  # English
)


class Texts(unittest.TestCase):
    def test_every_key_of_the_game_has_a_text_per_language(self):
        self.assertEqual(set(texts.TRANSLATIONS), GAME_KEYS)
        for key, values in texts.TRANSLATIONS.items():
            self.assertEqual(len(values), len(texts.LANGUAGES), key)
            for language, text in zip(texts.LANGUAGES, values):
                self.assertTrue(text and text == text.strip(), f"{key} in {language}: {text!r}")

    def test_each_text_is_written_in_its_languages_script(self):
        for key, values in texts.TRANSLATIONS.items():
            for language, allowed, text in zip(texts.LANGUAGES, ALLOWED_SCRIPTS, values):
                used = scripts_of(text)
                self.assertTrue(used, f"{key} in {language} has no letters: {text!r}")
                self.assertLessEqual(used, allowed, f"{key} in {language}: {text!r}")

    def test_the_committed_table_holds_these_texts(self):
        with open(TABLE, "rb") as f:
            table = plistlib.load(f)
        self.assertEqual(table, {key: list(values) for key, values in texts.TRANSLATIONS.items()},
                         "assets/MultiLanguage.plist is out of date: run tools/assetgen/data/generate")


if __name__ == "__main__":
    unittest.main(verbosity=2)
