#!/usr/bin/env python3
"""Writes the scripts of the budget's measured table (bench/README.md, "The build's budget").

Usage: budget_shapes.py OUTDIR [CASE...]
       budget_shapes.py --seeds OUTDIR

For every case CASE (all of them when none is named) it writes
  OUTDIR/CASE.fuzz      the input of fuzz_build: the main script, then each nested script after
                        a NUL byte (the fuzz host answers the n-th request with part n, cycling)
  OUTDIR/CASE/fuzz.lumo the main script for the demo, and beside it NAME.lumo for every nested
                        script it includes with zun_layout_script(identifier: 'NAME')
and prints one line per case: its name and the bytes of input (the main script and each
distinct nested text once). Every dialog's identifier is 'fuzz', the fuzz host's view name.

Each amplifying shape comes at the size measured before the build's budget counted its work,
ten times that size (`_x10`), and as the same script without the amplifying form (`_plain`:
equal labels, no escape, one read, one comparison).

With --seeds it writes the cost campaign's seeds of the same routes instead, each under the
sha1 of its content as the corpus names its inputs, and prints their names, digests and sizes.
"""
import hashlib
import os
import sys


def dialog(views, cells=""):
    return ("layout fuzz {\n" + (("constant:\n" + cells) if cells else "") +
            "view zun_dialog(identifier: 'fuzz', name: 'Budget') {\n" + views + "} }\n")


def nested(views, cells=""):
    return "layout n {\n" + (("constant:\n" + cells) if cells else "") + "view column() {\n" + views + "} }\n"


def include(name="n"):
    return "zun_layout_script(identifier: '" + name + "');\n"


OK_ROW = "zun_ok_row();\n"


# Balancing rounds: two rows of K labelled fields. With `differ`, the wider label of each slot
# alternates between the rows, so each balancing round settles one more slot (K + 1 rounds);
# with equal labels one round settles them all.
def label_rows(fields, differ=True, labels=("Field label:", "Field label of the wider kind:"), width=", minWidth: 40"):
    rows = ""
    for row in range(2):
        rows += "row() {\n"
        for k in range(fields):
            label = labels[(k + row) % 2 if differ else 0]
            rows += "zun_text_edit(label: '" + label + "'" + width + ");\n"
        rows += "}\n"
    return "column() {\n" + rows + "}\n"


def rounds(fields, differ=True, ok_rows=0, columns=0, **labels):
    body = label_rows(fields, differ, **labels)
    body = "column() {\n" * columns + body + "}\n" * columns
    return dialog(body + OK_ROW * ok_rows), []


# Cells: xml_escape nested `depth` times around a text of `ands` ampersands (each level makes
# every '&' of the text before it five characters long).
def escape(ands, depth, escaped=True):
    text = "'" + "&" * ands + "'"
    value = "xml_escape(" * depth + text + ")" * depth if escaped else text
    return dialog("zun_static_text(name: 'Escaped');\n", "s: " + value + ";\n"), []


# One nested script read `reads` times (the host hands the same text each time).
def reread(inner, reads):
    return dialog(include() * reads), [("n", inner)]


def array_literal(elements):
    return nested("zun_static_text(name: 'Array');\n", "a: [" + ", ".join(["1"] * elements) + "];\n")


# Keys of `blocks` two-byte blocks "af" or "ba": one hash under h = h * 5 + c.
def colliding_key(bits, blocks=12):
    return "".join("ba" if (bits >> b) & 1 else "af" for b in range(blocks))


def colliding_dictionary(keys, blocks=12):
    return "{" + ", ".join(colliding_key(i, blocks) + ": " + str(i) for i in range(keys)) + "}"


def dictionary_literal(keys, cells=1):
    return nested("zun_static_text(name: 'Keys');\n",
                  "".join("d%d: " % c + colliding_dictionary(keys) + ";\n" for c in range(cells)))


# Nested scripts that include one another as deep as nested scripts go (64 reads), each
# under an identifier of 15 letters so that the innermost scope is 1,024 characters (the
# limit), each holding `texts` texts whose identifiers share one hash: every control is
# registered under a scope that grows by 16 characters at every level.
def letters(level, count):
    return "".join(chr(ord("a") + (level * 7 + i * 3) % 26) for i in range(count))


def scoped_chain(texts, levels=64, length=16):
    names = [letters(level, length - 1 if level else length) for level in range(levels)]
    views = "".join("zun_static_text(name: 'T', identifier: '" + colliding_key(i, 8) + "');\n"
                    for i in range(texts))
    parts = [(names[level], "layout n { view column() {\n" + views +
              (include(names[level + 1]) if level + 1 < levels else "") + "} }\n")
             for level in range(levels)]
    return dialog(include(names[0])), parts


# Comparisons of a cell of 4,096 one-hash keys with itself, `count` of them for each of
# `cells` such cells.
def comparisons(count, keys=4096, cells=1):
    text = ""
    for c in range(cells):
        text += "c%d: " % c + colliding_dictionary(keys) + ";\n"
        text += "".join("e%d_%d: c%d == c%d;\n" % (c, i, c, c) for i in range(count))
    return dialog("zun_static_text(name: 'Compared');\n", text), []


# A large real dialog: `fields` labelled fields, then `sections` nested sections of
# `controls` labelled fields in a group box, each section a read of one nested script.
def field(identifier, label):
    return ("zun_text_edit(identifier: '" + identifier + "', label: '" + label +
            "', minWidth: 160, minLabelWidth: 120);\n")


def real_dialog(fields, sections, controls):
    views = "".join(field("field_%d" % i, "Field number %d of the form:" % i) for i in range(fields))
    section = "zun_groupbox(name: 'Section') {\n" + "".join(
        field("control_%d" % i, "Control number %d of the section:" % i) for i in range(controls)) + "}\n"
    inner = nested(section)
    return dialog(views + include() * sections), ([("n", inner)] if sections else [])


CASES = {
    # 1. Balancing rounds.
    "rounds_1350": lambda: rounds(1350),
    "rounds_1350_x10": lambda: rounds(13500),
    "rounds_1350_plain": lambda: rounds(1350, differ=False),
    "rounds_rows_850": lambda: rounds(850, ok_rows=60),
    "rounds_rows_850_x10": lambda: rounds(8500, ok_rows=60),
    "rounds_rows_850_plain": lambda: rounds(850, differ=False, ok_rows=60),
    "rounds_deep_1030": lambda: rounds(1030, ok_rows=39, columns=250),
    "rounds_deep_1030_x10": lambda: rounds(10300, ok_rows=39, columns=250),
    "rounds_deep_1030_plain": lambda: rounds(1030, differ=False, ok_rows=39, columns=250),
    # 2. Nested xml_escape.
    "escape_43000": lambda: escape(42000, 250),
    "escape_43000_x10": lambda: escape(420000, 250),
    "escape_43000_plain": lambda: escape(42000, 250, escaped=False),
    # 3. One nested script read many times.
    "reread_array": lambda: reread(array_literal(266000), 256),
    "reread_array_x10": lambda: reread(array_literal(2660000), 256),
    "reread_array_plain": lambda: reread(array_literal(266000), 1),
    "reread_keys": lambda: reread(dictionary_literal(4096), 256),
    "reread_keys_x10": lambda: reread(dictionary_literal(4096, cells=10), 256),
    "reread_keys_plain": lambda: reread(dictionary_literal(4096), 1),
    "reread_scoped": lambda: scoped_chain(1),
    "reread_scoped_x10": lambda: scoped_chain(10),
    "reread_scoped_plain": lambda: scoped_chain(64, levels=1),
    # 4. Comparisons of one-hash dictionaries.
    "compare_127": lambda: comparisons(127),
    "compare_127_x10": lambda: comparisons(127, cells=10),
    "compare_127_plain": lambda: comparisons(1),
    # 5. Large real dialogs.
    "dialog_4000_60x20": lambda: real_dialog(4000, 60, 20),
    "dialog_4000_60x20_x10": lambda: real_dialog(40000, 60, 20),
    "dialog_4000_60x20_plain": lambda: real_dialog(4000 + 60 * 20, 0, 0),
    "dialog_64x80": lambda: real_dialog(0, 64, 80),
    "dialog_64x80_x10": lambda: real_dialog(0, 64, 800),
    "dialog_150x20": lambda: real_dialog(0, 150, 20),
    "dialog_150x20_x10": lambda: real_dialog(0, 150, 200),
}


# The cost campaign's seeds of the same routes (fuzz/corpus/build/, fuzz/README.md): each
# route at a small size, under 1 KB, and at sizes up to 32 KB, where the old code's square
# showed (over 1 s on the quiet host before the build's budget counted the route).
SHORT = {"labels": ("A:", "Wider:"), "width": ""}
SEEDS = {
    "rounds": lambda: rounds(8, **SHORT),
    "rounds_rows": lambda: rounds(6, ok_rows=8, **SHORT),
    "rounds_deep": lambda: rounds(4, ok_rows=4, columns=20, **SHORT),
    "escape": lambda: escape(20, 3),
    "escape_refused": lambda: escape(200, 55),
    "reread_array": lambda: reread(array_literal(40), 12),
    "reread_keys": lambda: reread(dictionary_literal(12), 8),
    "reread_scoped": lambda: scoped_chain(1, levels=4, length=40),
    "compare": lambda: comparisons(12, keys=16),
    "dialog": lambda: real_dialog(3, 4, 2),
    "large_rounds_rows": lambda: rounds(470, ok_rows=200, **SHORT),
    "large_rounds_deep": lambda: rounds(400, ok_rows=80, columns=250, **SHORT),
    "large_escape": lambda: escape(29000, 250),
    "large_reread_array": lambda: reread(array_literal(7000), 256),
    "large_reread_keys": lambda: reread(dictionary_literal(740), 256),
    "large_compare": lambda: comparisons(500, keys=760),
    "large_dialog": lambda: real_dialog(0, 150, 20),
    # The rows' reads stay within the layout work and the final layout passes it, so that its
    # refusal is raised to the host.
    "final_layout_refused": lambda: rounds(100, ok_rows=195, **SHORT),
}


def write_seeds(outdir):
    os.makedirs(outdir, exist_ok=True)
    for name, make in SEEDS.items():
        main, inner = make()
        data = "\0".join([main] + [text for _, text in inner]).encode()
        digest = hashlib.sha1(data).hexdigest()
        with open(os.path.join(outdir, digest), "wb") as f:
            f.write(data)
        print(f"{name} {digest} {len(data)}")


def write(outdir, name):
    main, inner = CASES[name]()
    folder = os.path.join(outdir, name)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "fuzz.lumo"), "w") as f:
        f.write(main)
    for identifier, text in inner:
        with open(os.path.join(folder, identifier + ".lumo"), "w") as f:
            f.write(text)
    with open(os.path.join(outdir, name + ".fuzz"), "wb") as f:
        f.write(("\0".join([main] + [text for _, text in inner])).encode())
    return len(main) + sum(len(t) for t in {text for _, text in inner})


def main(argv):
    if not argv:
        sys.exit(__doc__)
    if argv[0] == "--seeds":
        write_seeds(argv[1])
        return
    outdir, names = argv[0], argv[1:] or list(CASES)
    for name in names:
        print(f"{name} {write(outdir, name)}")


if __name__ == "__main__":
    main(sys.argv[1:])
