# SPDX-License-Identifier: MIT
"""Every text the program shows has a finished English translation.

Runs scripts/update-translations into a temporary file, so the texts are
found in the code exactly as the update step finds them, and compares them
with the committed app/resources/translations/valdora_en.ts:
- every text found in the code has a finished, non-empty translation there;
- the committed file has no unfinished or vanished entries, and no entry for
  a text the code no longer has;
- a translation keeps the source's place-holders (%1 ... %9) and has a
  keyboard mnemonic (&) exactly when the source has one.
The checks also run on copies of the tree with a fault put in (a new text
nobody translated, an entry left unfinished, a lost place-holder), which must
fail, so a checker that passes everything cannot hide here.

  check_translations.py --source DIR [--lupdate PATH]
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

TS_PATH = os.path.join("app", "resources", "translations", "valdora_en.ts")
ARGS = None


def messages(path):
    """{(context, source, comment): (translation text or None, type)}"""
    found = {}
    for context in ElementTree.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            key = (name, message.findtext("source") or "", message.findtext("comment") or "")
            translation = message.find("translation")
            if translation is None:
                found[key] = (None, "missing")
                continue
            forms = [f.text or "" for f in translation.iter("numerusform")]
            text = " | ".join(forms) if forms else (translation.text or "")
            found[key] = (text, translation.get("type", "finished"))
    return found


def placeholders(text):
    return sorted(set(re.findall(r"%[1-9]", text)))


def has_mnemonic(text):
    return re.search(r"&(?!&)\S", text.replace("&&", "")) is not None


def describe(key):
    context, source, comment = key
    return "%s: %r%s" % (context, source, " (%s)" % comment if comment else "")


def problems(tree):
    """What is wrong with the translation of the source tree at `tree`."""
    with tempfile.TemporaryDirectory() as tmp:
        fresh_path = os.path.join(tmp, "found.ts")
        env = dict(os.environ)
        if ARGS.lupdate:
            env["LUPDATE"] = ARGS.lupdate
        subprocess.run([os.path.join(tree, "scripts", "update-translations"), fresh_path],
                       check=True, env=env)
        in_code = messages(fresh_path)
    committed = messages(os.path.join(tree, TS_PATH))
    found = []
    for key in sorted(in_code):
        if key not in committed:
            found.append("not in valdora_en.ts (run scripts/update-translations and translate "
                         "it): " + describe(key))
    for key, (text, kind) in sorted(committed.items()):
        if kind != "finished":
            found.append("%s translation: %s" % (kind, describe(key)))
        elif not text:
            found.append("empty translation: " + describe(key))
        elif key not in in_code:
            found.append("no longer in the code (run scripts/update-translations): "
                         + describe(key))
        else:
            if placeholders(text) != placeholders(key[1]):
                found.append("place-holders %s in the translation %r, %s in the source: %s"
                             % (placeholders(text), text, placeholders(key[1]), describe(key)))
            if has_mnemonic(text) != has_mnemonic(key[1]):
                found.append("mnemonic (&) in only one of translation %r and source: %s"
                             % (text, describe(key)))
    return found


def copy_tree(destination):
    """The parts of the source tree the update step reads."""
    for part in ("app", "scripts"):
        shutil.copytree(os.path.join(ARGS.source, part), os.path.join(destination, part))


class Translations(unittest.TestCase):
    def test_every_text_of_the_program_is_translated(self):
        self.assertEqual(problems(ARGS.source), [])

    def test_a_fault_put_into_a_copy_of_the_tree_is_found(self):
        new_text = ('#include <QCoreApplication>\n'
                    'QString Extra() { return QCoreApplication::translate("Extra", "新しい文"); }\n')
        cases = [
            # (what, file to change, function from its text to the faulty text, expected problem)
            ("a new text", "app/shell/ExtraText.cpp", lambda _: new_text, "'新しい文'"),
            ("an unfinished entry", TS_PATH,
             lambda ts: re.sub(r"<translation>", '<translation type="unfinished">', ts, count=1),
             "unfinished translation"),
            ("a lost place-holder", TS_PATH,
             lambda ts: re.sub(r"(<translation>[^<]*?)%1", r"\1", ts, count=1), "place-holders"),
            ("a lost mnemonic", TS_PATH,
             lambda ts: re.sub(r"(<translation>[^<]*?)&amp;(?!amp;)", r"\1", ts, count=1),
             "mnemonic"),
        ]
        for what, relative, fault, expected in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as tree:
                copy_tree(tree)
                path = os.path.join(tree, relative)
                text = ""
                if os.path.exists(path):
                    with open(path, encoding="utf-8") as original:
                        text = original.read()
                faulty = fault(text)
                self.assertTrue(faulty != text, "the fixture did not change " + relative)
                with open(path, "w", encoding="utf-8") as out:
                    out.write(faulty)
                found = problems(tree)
                self.assertTrue(any(expected in p for p in found),
                                "%s was not reported; reported: %s" % (what, found))


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--lupdate")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
