#!/usr/bin/python3
"""The rich-text cleaner against html5lib: what Qt shows from the cleaned text, against the words a
browser shows, as html5lib (Debian's python3-html5lib) reads the input.

For each input, rich_text_reading (built with the tests) cleans it with safe_rich_text::clean,
lays the cleaned text out in a QTextDocument as the private content page does, and says what Qt
shows (the text of its blocks), how deep Qt nests tables and lists, and whether cleaning the cleaned
text changes it. This script reads the same input with html5lib and checks:

  words   every word html5lib shows in the body, minus what the cleaner drops (DROPPED below),
          appears in Qt's text, in order: up to the cut, when the cleaned text was cut at its
          length bound or the cleaner stopped reading at a bound of what it reads (the text then
          ends with an ellipsis);
  extra   Qt shows nothing else: no text that html5lib does not show (the text of a script, a
          reference written as it stands);
  glued   words that are apart in a browser are apart in Qt: a blank, a line break or another
          block between them (Qt may split what a browser shows as one word: the cleaner keeps the
          words of a cell outside a table apart);
  depth   what Qt reads is within the cleaner's bounds (tables in cells, lists in lists, spans,
          grid places, items of a list, length of a link address);
  twice   cleaning the cleaned text changes nothing.

Words are the text between separators: any white space but the no-break spaces (U+00A0, U+2007,
U+202F join words in both), and the edges of blocks, line breaks and table cells. Only what the
cleaner says it changes is set aside before comparing, on both sides: the zero-width spaces it puts
into long runs without a blank; U+FFFD, U+FDD0 and U+FDD1 (the cleaner writes U+FFFD for a lone
surrogate, for U+FDD0 and U+FDD1, which Qt takes for the edges of a frame, and for a reference to no
character; html5lib writes U+FFFD for NUL in some places and keeps U+FDD0); and combining marks
beyond the cleaner's bound on one character.

Inputs: --corpus (files, as the fuzzer reads them: UTF-8), --cases (the cleaner's test program,
which writes the inputs of its tables of cases when QUILLFEN_RICH_TEXT_INPUTS names a file) and
--generated N (rich_text_inputs.py, seeded). Prints counts per source and check, then each input
that fails, shortened, with its first mismatch; exits 1 when any input fails, 2 when the
comparison itself could not run.
"""
import argparse
import hashlib
import base64
import bisect
import json
import multiprocessing
import os
import re
import subprocess
import sys
import tempfile
import threading
import time
import unicodedata

try:
    import html5lib
except ImportError:  # pragma: no cover
    sys.exit("html5lib is missing: run scripts/setup.sh (Debian's python3-html5lib, for /usr/bin/python3)")

sys.dont_write_bytecode = True  # the source tree stays clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rich_text_inputs  # noqa: E402


def _follow_todays_html():
    """html5lib 1.1 (2020) predates two changes to HTML's reader, which browsers and the cleaner
    follow; here they are made to html5lib's rules:
      - an end tag </p> or </br> inside svg or math leaves the foreign content (its elements are
        closed up to the HTML element, or the integration point, around them) and is then read as
        in HTML;
      - isindex is an element like any other (html5lib still writes the form and the prompt that
        HTML once put in its place);
      - a token read in a table by the rules of the body is foster-parented for the whole of its
        reading: html5lib turns foster parenting off at the end of any end tag read that way, also
        of one that a start tag implies (the </li> before a second <li>), so that what the start
        tag then inserts went into the table instead of before it."""
    from html5lib import html5parser
    phases = html5parser.getPhases(False)
    foreign = phases["inForeignContent"]
    read_end_tag = foreign.processEndTag

    def process_end_tag(self, token):
        if token["name"] not in ("br", "p"):
            return read_end_tag(self, token)
        self.parser.parseError("unexpected-end-tag", {"name": token["name"]})
        elements = self.tree.openElements
        while (elements[-1].namespace != self.tree.defaultNamespace
               and not self.parser.isHTMLIntegrationPoint(elements[-1])
               and not self.parser.isMathMLTextIntegrationPoint(elements[-1])):
            elements.pop()
        return token  # read again in the insertion mode

    foreign.processEndTag = process_end_tag
    dict.pop(vars(phases["inBody"])["startTagHandler"], "isindex", None)

    table = phases["inTable"]

    def keeping_the_outer_flag(read):
        def reading(self, token):
            outer = self.tree.insertFromTable
            try:
                return read(self, token)
            finally:
                self.tree.insertFromTable = outer or False
        return reading

    for dispatcher in (vars(table)["startTagHandler"], vars(table)["endTagHandler"]):
        for name, read in list(dispatcher.items()):
            if read in (table.startTagOther, table.endTagOther):
                dict.__setitem__(dispatcher, name, keeping_the_outer_flag(read))
        if dispatcher.default in (table.startTagOther, table.endTagOther):
            dispatcher.default = keeping_the_outer_flag(dispatcher.default)
    table.insertText = keeping_the_outer_flag(table.insertText)


_follow_todays_html()

# Elements whose content the cleaner leaves out, as its header says, with all they hold: a browser
# does not show the text of script, style, template, title (in the body too), noembed and noframes,
# nor the raw text of iframe; it does show what form, button, select, textarea, object, applet,
# canvas, svg and math hold, but the cleaner drops those on purpose (controls, plug-ins and drawings
# have no place in a description). svg and math stand for all foreign content: html5lib gives their
# elements a namespace, and every element with one is left out too. (head and frameset: in a body,
# HTML ignores their tags and shows what they hold.)
DROPPED = frozenset("""
    script style template title noembed noframes iframe
    form button select textarea object applet canvas svg math
""".split())

# Elements a browser lays out apart from the text around them (blocks, list items, table parts):
# HTML's default style sheet. br and hr break the line. Any other element is inline: its text runs
# on with the text around it. Elements a browser hides by style (rp, datalist, a closed details'
# body, [hidden]) count as shown: the cleaner knows no styles and keeps their text, as it keeps the
# text of noscript (html5lib reads it as a browser without scripts does: as markup, shown).
BLOCKS = frozenset("""
    address article aside blockquote body center dd details dialog dir div dl dt fieldset figcaption
    figure footer h1 h2 h3 h4 h5 h6 header hgroup html legend li listing main menu nav ol p plaintext
    pre search section summary ul xmp
    table caption colgroup col thead tbody tfoot tr td th
    br hr
""".split())

NO_BREAK_SPACES = "\u00a0\u2007\u202f"
SEPARATORS = "".join(chr(c) for c in range(0x3100) if chr(c).isspace() and chr(c) not in NO_BREAK_SPACES)
SEPARATOR_RUN = re.compile("[" + re.escape(SEPARATORS) + "]+")
WORD = re.compile("[^" + re.escape(SEPARATORS) + "]+")
SET_ASIDE = re.compile("[\u200b\ufffd\ufdd0\ufdd1]")
LONE_SURROGATE = re.compile("[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]")


def _mark_ranges():
    ranges, start = [], None
    for code in range(0x110000):
        mark = unicodedata.category(chr(code))[0] == "M"
        if mark and start is None:
            start = code
        elif not mark and start is not None:
            ranges.append((start, code - 1))
            start = None
    return "".join("%s-%s" % (re.escape(chr(a)), re.escape(chr(b))) for a, b in ranges)


MARKS = _mark_ranges()
MARK_RUN = None  # set from the cleaner's bound


def set_mark_bound(bound):
    global MARK_RUN
    MARK_RUN = re.compile("([%s]{%d})[%s]+" % (MARKS, bound, MARKS))


def comparable(text):
    """The text with what the cleaner documents it changes set aside."""
    text = SET_ASIDE.sub("", text)
    return MARK_RUN.sub(r"\1", text) if MARK_RUN else text


def words(text):
    """The words of a text; no-break spaces alone make none."""
    return [w for w in SEPARATOR_RUN.split(comparable(text)) if w.strip(NO_BREAK_SPACES)]


# ---- what a browser shows, as html5lib reads it ------------------------------------------------

def _table_children(table):
    """A table's children in the order a browser shows them: captions first, then the first thead,
    the other rows and row groups, and the first tfoot last."""
    children = list(table)
    captions = [c for c in children if c.tag == "caption"]
    rest = [c for c in children if c.tag != "caption"]
    head = next((c for c in rest if c.tag == "thead"), None)
    foot = next((c for c in rest if c.tag == "tfoot"), None)
    middle = [c for c in rest if c is not head and c is not foot]
    return captions + ([head] if head is not None else []) + middle + ([foot] if foot is not None else [])


def browser_text(html):
    """The text a browser shows in the body, with a line feed wherever words are laid out apart,
    and the number of nodes (elements and pieces of text) html5lib built.

    A description is a part of a page's body: it is read after a <body> tag, which makes HTML
    ignore the tags of frameset (as it does in a body fragment) and keep the words. (html5lib's
    fragment reader is not used: it loses text moved out of a table at the fragment's top level.)"""
    html = LONE_SURROGATE.sub("\ufffd", html).replace("\ufdd0", "\ufffd").replace("\ufdd1", "\ufffd")
    root = html5lib.parse("<body>" + html, treebuilder="etree", namespaceHTMLElements=False)
    body = next(c for c in root if c.tag == "body")
    out = []
    nodes = sum(1 + bool(e.text) + bool(e.tail) for e in root.iter())
    work = [("element", body)]
    while work:  # the tree may be thousands of elements deep
        kind, item = work.pop()
        if kind == "text":
            out.append(item)
            continue
        tag = item.tag
        if not isinstance(tag, str) or tag.startswith("{") or tag in DROPPED:
            continue  # a comment, foreign content, an element left out
        apart = tag in BLOCKS
        if apart:
            out.append("\n")
        if item.text:
            out.append(item.text)
        todo = []
        for child in _table_children(item) if tag == "table" else item:
            todo.append(("element", child))
            if child.tail:
                todo.append(("text", child.tail))
        if apart:
            todo.append(("text", "\n"))
        work.extend(reversed(todo))
    return "".join(out), nodes


def browser_words(item):
    index, html = item
    try:
        text, nodes = browser_text(html)
        return index, words(text), nodes, None
    except Exception as error:  # html5lib never refuses input; a failure here is ours
        return index, None, 0, "%s: %s" % (type(error).__name__, error)


# ---- Qt's text against the browser's words -----------------------------------------------------

class Qt:
    """Qt's text: its characters without separators (chars), where separators stood (bounds: a
    place in chars with a separator before it), and the way back to the text."""

    def __init__(self, text):
        self.text = comparable(text)
        self.chars_at, self.text_at, self.bounds = [], [], []
        chars = []
        length = 0
        for n, piece in enumerate(WORD.finditer(self.text)):
            if n and piece.start() > self.text_at[-1] + len(chars[-1]):
                self.bounds.append(length)
            elif n == 0 and piece.start() > 0:
                self.bounds.append(0)
            self.chars_at.append(length)
            self.text_at.append(piece.start())
            chars.append(piece.group())
            length += len(piece.group())
        self.chars = "".join(chars)
        self.bounds.append(length)  # the end stands apart from anything after it

    def next_bound(self, at):
        """The first place at or after `at` with a separator before it, or None."""
        i = bisect.bisect_left(self.bounds, at)
        return self.bounds[i] if i < len(self.bounds) else None

    def around(self, start, end, margin=40):
        """Qt's text around chars[start:end]."""
        def text_index(at):
            i = max(0, bisect.bisect_right(self.chars_at, at) - 1)
            return self.text_at[i] + at - self.chars_at[i] if self.chars_at else 0
        a, b = text_index(start), text_index(max(start, end - 1)) + 1
        return ("\u2026" if a > margin else "") + self.text[max(0, a - margin):b + margin] + (
            "\u2026" if b + margin < len(self.text) else "")


def _in_order(wanted, qt, apart):
    """Matches the words in Qt's characters, each at the first place it can be: one after the other,
    and with `apart`, with a separator between any two. Returns the places matched, and the number
    of words matched."""
    places = []
    end = 0
    for n, word in enumerate(wanted):
        start = end if not apart or n == 0 else qt.next_bound(end)
        at = qt.chars.find(word, start) if start is not None else -1
        if at < 0:
            return places, n
        places.append(at)
        end = at + len(word)
    return places, len(wanted)


def _cut_at(wanted, qt, places, n, apart):
    """Whether word n is missing only because the text was cut there: nothing but a beginning of
    the word follows the last word matched."""
    end = places[-1] + len(wanted[n - 1]) if n else 0
    start = qt.next_bound(end) if apart and n else end
    rest = qt.chars[start:] if start is not None else ""
    return wanted[n].startswith(rest)


def compare_words(wanted, shown, cut):
    """What is wrong with the words Qt shows: a list of (check, message), empty when every wanted
    word is in `shown`, in order and apart, and `shown` holds nothing else."""
    qt = Qt(shown)
    places, n = _in_order(wanted, qt, apart=False)
    if n < len(wanted) and not (cut and _cut_at(wanted, qt, places, n, apart=False)):
        word = wanted[n]
        where = "missing" if qt.chars.find(word) < 0 else "out of order"
        after = " ".join(wanted[max(0, n - 3):n])
        shown_from = places[-1] if places else 0
        return [("words", "%r %s in Qt (word %d of %d, after %r); Qt shows %r" % (
            word, where, n + 1, len(wanted), after, qt.around(shown_from, shown_from + 1, 150)))]
    failures = []
    # Text html5lib does not show: what lies between the words matched, and after the last one
    # (unless the text was cut before the last word: the cut word's beginning is there).
    end = 0
    for k, at in enumerate(places + [None]):
        stop = at if at is not None else (len(qt.chars) if n == len(wanted) else end)
        if qt.chars[end:stop].strip(NO_BREAK_SPACES):
            failures.append(("extra", "Qt shows %r, which html5lib does not (%s word %d of %d): %r" % (
                qt.chars[end:stop][:80], "before" if at is not None else "after", min(k + 1, len(wanted)),
                len(wanted), qt.around(end, stop))))
            break
        if at is not None:
            end = at + len(wanted[k])
    apart_places, m = _in_order(wanted, qt, apart=True)
    if m < n and not (cut and _cut_at(wanted, qt, apart_places, m, apart=True)):
        # Some two words run together: the first pair with no separator between them where each
        # word is at its first place.
        for k in range(1, len(places)):
            end = places[k - 1] + len(wanted[k - 1])
            bound = qt.next_bound(end)
            if bound is None or bound > places[k]:
                failures.append(("glued", "%r and %r are apart in html5lib, not in Qt (words %d and %d of %d): Qt shows %r" % (
                    wanted[k - 1], wanted[k], k, k + 1, len(wanted), qt.around(places[k - 1], places[k] + len(wanted[k])))))
                break
        else:
            failures.append(("glued", "%r runs on from %r in Qt (word %d of %d)" % (wanted[m], wanted[m - 1], m + 1, len(wanted))))
    return failures


def _shorten(text, limit):
    return text if len(text) <= limit else text[:limit // 2] + " \u2026 " + text[-limit // 2:]


def judge(wanted, html, nodes, reading, bounds):
    """The checks an input fails: a list of (check, message). `wanted`: html5lib's words, or None
    to leave the words out; `nodes`: how many html5lib built."""
    failures = []
    text = reading["text"]
    # The cleaner cuts what it writes at its length bound and stops reading at the bounds of what
    # it reads (characters of input, nodes: it counts nodes its own way, so html5lib's count only
    # says that the bound may have been reached), ending the text with an ellipsis.
    bounded = (reading["length"] > bounds["length"] - 2048 or len(html) > bounds["input"]
               or nodes >= bounds["nodes"] // 2)
    cut = bounded and text.rstrip().endswith("\u2026")
    if cut:
        text = text.rstrip()[:-1]
    if wanted is not None:
        failures += compare_words(wanted, text, cut)
    deep = ["%s %d > %d" % (key, reading[key], bounds[key])
            for key in ("tables", "lists", "span", "places", "items", "href") if reading[key] > bounds[key]]
    if deep:
        failures.append(("depth", "Qt reads " + ", ".join(deep)))
    if not reading["stable"]:
        failures.append(("twice", "cleaning the cleaned text changes it"))
    return failures


# ---- inputs ------------------------------------------------------------------------------------

def from_bytes(data):
    return data.decode("utf-8", errors="replace")


def corpus_inputs(folder):
    names = sorted(n for n in os.listdir(folder) if os.path.isfile(os.path.join(folder, n)))
    for name in names:
        with open(os.path.join(folder, name), "rb") as f:
            yield name, from_bytes(f.read())


def case_inputs(program):
    """The inputs of the cleaner's tables of cases, as its test program writes them."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "cases")
        env = dict(os.environ, QUILLFEN_RICH_TEXT_INPUTS=path)
        env.setdefault("QT_QPA_PLATFORM", "offscreen")
        run = subprocess.run([program], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if not os.path.exists(path):
            raise RuntimeError("%s wrote no inputs (exit %d):\n%s" % (program, run.returncode, run.stdout.decode()[-2000:]))
        with open(path, "rb") as f:
            for line in f:
                name, _, units = line.rstrip(b"\n").partition(b" ")
                yield base64.b64decode(name).decode("utf-8"), base64.b64decode(units).decode("utf-16-le", "surrogatepass")


def read_with_qt(reader, inputs, jobs):
    """Runs the reader over the inputs in `jobs` processes; returns (bounds, readings by index, errors)."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "inputs")
        with open(path, "wb") as f:
            for html in inputs:
                f.write(base64.b64encode(html.encode("utf-16-le", "surrogatepass")) + b"\n")
        results, errors, bounds = {}, [], {}

        def one(part):
            run = subprocess.run([reader, path, str(part), str(jobs)], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            # One record a line; U+2028 and U+2029 stand in the text as they are.
            lines = [line for line in run.stdout.split(b"\n") if line]
            for line in lines:
                try:
                    record = json.loads(line)
                except ValueError:
                    errors.append("the reader wrote %r" % line[:200])
                    continue
                if "bounds" in record:
                    bounds.update(record["bounds"])
                else:
                    results[record["index"]] = record
            if run.returncode != 0:
                errors.append("the reader (part %d of %d) ended with %d after %d inputs: %s" % (
                    part, jobs, run.returncode, len(lines) - 1, run.stderr.decode("utf-8", "replace")[-1500:]))

        threads = [threading.Thread(target=one, args=(part,)) for part in range(jobs)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        return bounds, results, errors


# Inputs on which the cleaner is known to still differ from html5lib: each an open fault, named by
# its source, its name and the start of the SHA-256 of its text. They are listed apart and not
# counted as agreeing; one that agrees again fails the run until it is taken off this list.
KNOWN_OPEN = {
    # Long descriptions of nested lists and misnested formatting around nobr. One comes down to
    # '<a>hotel<em>Cascais<nobr>Note<mark><s><p>W1192049 cascais <a href="x">Note:<li>rain<nobr>gravel':
    # html5lib's adoption agency, run for the second nobr, moves the paragraph after the list
    # item; the cleaner keeps it before.
    ("generated", "#4172 tour", "e8299dd96b4efac1"),
    ("generated", "#4818 tour", "19e99b119037ba5f"),
}


def known_open(source, name, html):
    digest = hashlib.sha256(html.encode("utf-8", "surrogatepass")).hexdigest()[:16]
    return (source, name, digest) in KNOWN_OPEN


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--reader", required=True, help="the rich_text_reading program")
    parser.add_argument("--cases", help="tst_safe_rich_text, to take the inputs of its tables of cases")
    parser.add_argument("--corpus", action="append", default=[], help="a folder of inputs (repeatable)")
    parser.add_argument("--generated", type=int, default=0, help="how many generated inputs")
    parser.add_argument("--seed", type=int, default=20261217, help="the generator's seed")
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    parser.add_argument("--show", type=int, default=40, help="failing inputs shown in full per check")
    parser.add_argument("--words-limit", type=int, default=1 << 20,
                        help="longer inputs are not read by html5lib (it takes tens of seconds for a few "
                             "megabytes): only depth and twice are checked for them")
    args = parser.parse_args()
    sys.stdout.reconfigure(errors="backslashreplace")  # inputs may hold lone surrogates

    started = time.monotonic()
    inputs = []  # (source, name, html)
    cases = []
    # The test program writes its rows while the generator runs.
    writer = threading.Thread(target=lambda: cases.extend(case_inputs(args.cases))) if args.cases else None
    if writer:
        writer.start()
    for folder in args.corpus:
        inputs += [(os.path.basename(os.path.normpath(folder)), name, html) for name, html in corpus_inputs(folder)]
    generated = rich_text_inputs.generate(args.generated, args.seed) if args.generated else []
    if writer:
        writer.join()
        if not cases:
            print("html5lib comparison: %s wrote no inputs" % args.cases, file=sys.stderr)
            return 2
    inputs += [("table of cases", name, html) for name, html in cases]
    inputs += [("generated", name, html) for name, html in generated]
    if not inputs:
        print("html5lib comparison: no inputs", file=sys.stderr)
        return 2

    # html5lib in worker processes while the Qt readers run.
    pool = multiprocessing.Pool(args.jobs)
    worded = sorted((i for i, (_, _, html) in enumerate(inputs) if len(html) <= args.words_limit),
                    key=lambda i: -len(inputs[i][2]))  # the longest first, so that no worker is left with them at the end
    pending = pool.imap_unordered(browser_words, ((i, inputs[i][2]) for i in worded), chunksize=8)
    bounds, readings, errors = read_with_qt(args.reader, [html for _, _, html in inputs], args.jobs)
    set_mark_bound(bounds["marks"])
    wanted = {}
    nodes = {}
    for index, found, count, error in pending:
        if error:
            errors.append("html5lib could not read %s %s: %s" % (inputs[index][0], inputs[index][1], error))
        else:
            # The worker set combining marks aside without knowing the bound: cut runs here.
            wanted[index] = [comparable(w) for w in found]
            nodes[index] = count
    pool.close()
    pool.join()

    checks = ("words", "extra", "glued", "depth", "twice", "unread")
    known = []  # (source, name, html, failures) of the known open faults
    sources = []
    counts = {}
    failing = {check: [] for check in checks}
    for index, (source, name, html) in enumerate(inputs):
        if source not in counts:
            sources.append(source)
            counts[source] = dict.fromkeys(("inputs", "agree") + checks, 0)
        count = counts[source]
        if len(html) > args.words_limit:
            failures = judge(None, html, 0, readings[index], bounds) if index in readings else [
                ("unread", "no reading from Qt")]
        elif index not in readings or index not in wanted:
            failures = [("unread", "no reading from Qt or html5lib")]
        else:
            failures = judge(wanted[index], html, nodes[index], readings[index], bounds)
        if known_open(source, name, html):
            known.append((source, name, html, failures))
            continue
        count["inputs"] += 1
        if not failures:
            count["agree"] += 1
        for check, message in failures:
            count[check] += 1
            failing[check].append((source, name, html, message))

    width = max(len(s) for s in sources + ["source"])
    print("html5lib %s against the cleaner, read by Qt at 343 px" % html5lib.__version__)
    print("  %-*s" % (width, "source") + "".join("%8s" % k for k in ("inputs", "agree") + checks))
    for source in sources:
        c = counts[source]
        print("  %-*s" % (width, source) + "".join("%8d" % c[k] for k in ("inputs", "agree") + checks))
    for check in checks:
        for source, name, html, message in failing[check][:args.show]:
            print("\n[%s] %s %s, %d characters: %s" % (check, source, name, len(html), json.dumps(_shorten(html, 400), ensure_ascii=False)))
            print("    " + message)
        if len(failing[check]) > args.show:
            print("\n[%s] ... and %d more" % (check, len(failing[check]) - args.show))
    unworded = len(inputs) - len(worded)
    if unworded:
        print("\n%d input(s) longer than %d characters: not read by html5lib, only depth and twice checked"
              % (unworded, args.words_limit))
    for error in errors:
        print("\nerror: " + error)
    mended = [(source, name) for source, name, _, failures in known if not failures]
    for source, name, html, failures in known:
        print("\n[known open] %s %s, %d characters: %s" % (source, name, len(html),
              "agrees now: take it off KNOWN_OPEN" if not failures else "; ".join(m for _, m in failures)[:300]))
    total = len(inputs) - len(known)
    agree = sum(c["agree"] for c in counts.values())
    print("\nhtml5lib comparison: %d inputs, %d agree with html5lib, %d do not, %d known open faults set apart (%.0f s)"
          % (total, agree, total - agree, len(known), time.monotonic() - started))
    if errors and agree + sum(len(v) for v in failing.values()) == 0:
        return 2
    return 0 if agree == total and not errors and not mended else 1


if __name__ == "__main__":
    sys.exit(main())
