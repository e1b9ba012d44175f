"""Generated descriptions for the html5lib comparison: realistic ones (a tour's days, lists, links,
price tables, what old editors and hand-written pages leave behind) and hostile ones (tables with
and without rows, captions, misnested formatting, comments of every shape, raw text, references,
foreign content and the tags that leave it, controls in tables, pre, bidirectional text and
combining marks, stray end tags, blocks followed by loose text).

generate(count, seed) gives the same inputs for the same arguments on any machine: every choice
comes from one random.Random(seed). Each input is named by its number and its theme.
"""
import random

PLACES = ["Lisbon", "Sintra", "Cascais", "Évora", "Óbidos", "Nazaré", "Coimbra", "Porto", "Bolzano",
          "Cortina", "Merano", "Brixen", "Sella", "Pordoi", "Giau", "Falzarego", "Annecy", "Chamonix"]
WORDS = ["we", "ride", "along", "the", "coast", "to", "lunch", "at", "a", "small", "inn", "then", "climb",
         "pass", "descend", "valley", "hotel", "luggage", "van", "carries", "bring", "arm", "warmers",
         "rain", "jacket", "water", "refill", "café", "naïve", "façade", "rest", "day", "optional", "loop",
         "km", "metres", "gravel", "tunnel", "ferry", "breakfast", "dinner", "guide", "meets", "station"]
FOREIGN_WORDS = ["مرحبا", "الطريق", "שלום", "רכיבה", "北京", "自転車", "Ελλάδα", "Київ", "🚲", "naïve", "Zürich"]
NAMED = ["amp", "lt", "gt", "quot", "nbsp", "eacute", "copy", "reg", "mdash", "ndash", "hellip", "euro",
         "rarr", "larr", "check", "bigstar", "hearts", "frac12", "deg", "times", "middot", "laquo", "raquo",
         "ldquo", "rdquo", "auml", "szlig", "notin", "NotNestedGreaterGreater", "nosuch", "AMP", "Eacute"]
LEGACY = ["copy", "eacute", "lt", "gt", "amp", "nbsp", "reg", "not", "uuml", "frac12", "deg", "sect", "para"]
INLINE = ["b", "i", "em", "strong", "u", "s", "span", "code", "small", "big", "sub", "sup", "mark", "abbr",
          "cite", "q", "tt", "strike", "font", "a", "nobr", "label", "kbd", "var", "bdi", "time", "data"]
BLOCK = ["p", "div", "section", "article", "header", "footer", "nav", "aside", "blockquote", "center",
         "address", "figure", "figcaption", "main", "details", "summary", "fieldset", "legend", "h2", "h3",
         "h4", "dl", "dt", "dd", "hgroup", "search", "menu", "dir"]
BREAKOUT = ["b", "big", "blockquote", "body", "br", "center", "code", "dd", "div", "dl", "dt", "em", "embed",
            "h1", "h2", "h3", "h4", "h5", "h6", "head", "hr", "i", "img", "li", "listing", "menu", "meta",
            "nobr", "ol", "p", "pre", "ruby", "s", "small", "span", "strong", "strike", "sub", "sup", "table",
            "tt", "u", "ul", "var"]
MARKS = "\u0301\u0300\u0308\u0327\u0323\u0651\u05b8\u093f"
BIDI = "\u200e\u200f\u202a\u202b\u202c\u202d\u202e\u2066\u2067\u2068\u2069\u061c"


class Writer:
    def __init__(self, rng):
        self.r = rng
        self.n = 0

    # ---- text ---------------------------------------------------------------------------------

    def word(self):
        r = self.r
        self.n += 1
        pick = r.random()
        if pick < 0.55:
            return r.choice(WORDS)
        if pick < 0.7:
            return r.choice(PLACES)
        if pick < 0.8:
            return "w%d" % self.n
        if pick < 0.86:
            return r.choice(["9:00", "08:30", "€45", "2026", "1,250", "45km", "(optional)", "e-bike", "a/b", "x&y"]).replace("&", "&amp;")
        if pick < 0.92:
            return r.choice(FOREIGN_WORDS)
        return r.choice(["Day", "Total", "Route", "Meeting", "point", "Stage", "Note:"])

    def words(self, low=1, high=8):
        return " ".join(self.word() for _ in range(self.r.randint(low, high)))

    def sentence(self):
        return self.words(3, 12).capitalize() + self.r.choice([".", ".", "!", ":", ""])

    def blank(self):
        return self.r.choice([" ", " ", "\n", "  ", "\t", "\r\n", ""])

    # ---- pieces -------------------------------------------------------------------------------

    def attrs(self, tag):
        r = self.r
        out = ""
        for _ in range(r.choice([0, 0, 0, 1, 1, 2])):
            name = r.choice(["class", "id", "style", "title", "align", "dir", "lang", "onclick", "data-x", "width"])
            value = r.choice(["x", "center", "rtl", "Day &amp; night", "a>b", "&copy", "&copy=1", "\"quoted\"", "t&eacute;", ""])
            out += " " + name + r.choice(["=\"%s\"" % value.replace('"', "&quot;"), "='%s'" % value.replace("'", ""),
                                          "=" + (value.replace(" ", "").replace(">", "").replace('"', "") or "v"), ""])
        if tag == "a":
            out += r.choice([" href=\"https://www.quillfen.com/guides/day-%d\"" % r.randint(1, 9),
                             " href='https://x.test/?a=1&amp;b=2&copy=3'", " href=javascript:alert(1)",
                             " href=\"mailto:rides@quillfen.com\"", " href=\"/relative\"", ""])
        if tag == "font":
            out += r.choice([" color=red", " size=4", " face=Arial", ""])
        if tag in ("td", "th"):
            out += r.choice(["", "", " colspan=2", " rowspan=3", " colspan=20000", " nowrap"])
        return out

    def inline(self, depth=0):
        r = self.r
        parts = []
        for _ in range(r.randint(1, 4 - min(depth, 2))):
            pick = r.random()
            if pick < 0.45 + 0.15 * depth or depth > 2:
                parts.append(self.words())
            elif pick < 0.75:
                tag = r.choice(INLINE)
                close = "</%s>" % tag if r.random() < 0.85 else ""
                parts.append("<%s%s>%s%s" % (tag, self.attrs(tag), self.inline(depth + 1), close))
            elif pick < 0.82:
                parts.append(r.choice(["<br>", "<br/>", "<br />", "</br>", "<wbr>", "<img src=x.png alt=pic>"]))
            elif pick < 0.9:
                parts.append(self.reference())
            else:
                parts.append(self.misnested())
        return self.blank().join(parts) if r.random() < 0.5 else " ".join(parts)

    def misnested(self):
        r = self.r
        a, b = r.sample(["b", "i", "em", "strong", "u", "s", "font", "a", "code", "nobr"], 2)
        shapes = [
            "<{a}>{w1}<{b}>{w2}</{a}>{w3}</{b}>",
            "<{a}>{w1}<p>{w2}</{a}>{w3}</p>",
            "<{a}><{b}>{w1}</{a}></{b}>{w2}",
            "<{a}>{w1}<div>{w2}</{a}>{w3}</div>",
            "<p><{a}>{w1}<p>{w2}</{a}>{w3}",
            "<{a}>{w1}<table><tr><td>{w2}</{a}>{w3}</td></tr></table>{w4}",
            "<{a}><{a}><{a}><{a}>{w1}</{a}>{w2}",
        ]
        return r.choice(shapes).format(a=a, b=b, w1=self.words(1, 3), w2=self.words(1, 3), w3=self.words(1, 3),
                                       w4=self.words(1, 2))

    def reference(self):
        r = self.r
        pick = r.random()
        if pick < 0.4:
            return "&%s;" % r.choice(NAMED)
        if pick < 0.6:
            return "&%s%s" % (r.choice(LEGACY), r.choice([" ", "x", "1", "=", ";", "2024 "]))
        if pick < 0.85:
            return r.choice(["&#233;", "&#x1F6B2;", "&#128;", "&#150;", "&#0;", "&#xD800;", "&#x110000;", "&#65",
                             "&#x41x", "&#9;", "&#160;", "&#8203;", "&#x202E;", "&#xFDD0;", "&#1234567890;", "&#;", "&#x;"])
        return r.choice(["&", "& ", "&&", "&;", "&#", "AT&T", "a&b=c"])

    def paragraph(self):
        r = self.r
        close = "</p>" if r.random() < 0.8 else ""
        return "<p%s>%s%s" % (self.attrs("p"), self.inline(), close)

    def heading(self):
        r = self.r
        level = r.randint(1, 6)
        return "<h%d>Day %d: %s %s</h%d>" % (level, r.randint(1, 12), r.choice(PLACES), self.words(0, 3), level if r.random() < 0.9 else r.randint(1, 6))

    def list_(self, depth=0):
        r = self.r
        kind = r.choice(["ul", "ol", "ul", "dl", "menu", "dir"])
        items = []
        for _ in range(r.randint(1, 6)):
            item_tag = r.choice(["dt", "dd"]) if kind == "dl" else "li"
            body = self.inline() if r.random() < 0.7 or depth > 2 else self.inline() + self.list_(depth + 1)
            items.append("<%s>%s%s" % (item_tag, body, "</%s>" % item_tag if r.random() < 0.6 else ""))
        close = "</%s>" % kind if r.random() < 0.85 else ""
        return "<%s%s>%s%s" % (kind, self.attrs(kind), self.blank().join(items), close)

    def cell(self, depth):
        r = self.r
        tag = r.choice(["td", "td", "td", "th"])
        pick = r.random()
        if pick < 0.6 or depth > 0:
            content = self.inline(1)
        elif pick < 0.7:
            content = self.table(depth + 1)
        elif pick < 0.8:
            content = self.paragraph() + self.list_()
        else:
            content = self.control() + self.words()
        close = "</%s>" % tag if r.random() < 0.7 else ""
        return "<%s%s>%s%s" % (tag, self.attrs(tag), content, close)

    def control(self):
        r = self.r
        return r.choice([
            "<form action=/signup><input name=q>",
            "<form>%s</form>" % self.words(),
            "<button>%s" % self.words(1, 2),
            "<button>%s</button>" % self.words(1, 2),
            "<select><option>%s<option>%s</select>" % (self.words(1, 2), self.words(1, 2)),
            "<select><option>%s" % self.words(1, 2),
            "<canvas>%s" % self.words(1, 2),
            "<canvas width=10>%s</canvas>" % self.words(1, 2),
            "<textarea>%s</textarea>" % self.words(1, 3),
            "<input type=checkbox>",
            "<object data=x>%s</object>" % self.words(1, 2),
            "<keygen>",
        ])

    def table(self, depth=0):
        r = self.r
        out = "<table%s>" % self.attrs("table")
        shape = r.random()
        if r.random() < 0.2:
            out += "<caption>%s%s" % (self.inline(), "</caption>" if r.random() < 0.8 else "")
        if r.random() < 0.1:
            out += "<colgroup><col span=2><col></colgroup>"
        if shape < 0.35:  # rows, perhaps in groups
            groups = r.choice([[""], ["thead", "tbody"], ["tbody"], ["thead", "tbody", "tfoot"], ["tfoot", "tbody"],
                               ["tbody", "thead"]])
            for group in groups:
                if group:
                    out += "<%s>" % group
                for _ in range(r.randint(1, 3)):
                    out += "<tr>" + "".join(self.cell(depth) for _ in range(r.randint(1, 3)))
                    out += "</tr>" if r.random() < 0.7 else ""
                if group and r.random() < 0.7:
                    out += "</%s>" % group
        elif shape < 0.55:  # cells without rows
            out += "".join(self.cell(depth) for _ in range(r.randint(1, 5)))
        elif shape < 0.7:  # loose text and elements outside the cells
            out += self.r.choice([self.words(), self.paragraph(), "<b>%s</b>" % self.words(), self.control()])
            out += "<tr>%s%s</tr>" % (self.cell(depth), self.words())
            out += self.r.choice(["", self.words(), "<div>%s</div>" % self.words()])
        elif shape < 0.8:  # stray end tags
            out += "<tr><td>%s</td></td></tbody></caption></div>%s<td>%s</tr></td>%s" % (
                self.words(), self.r.choice(["", "</p>", "</table", "</br>"]), self.words(), self.words())
        elif shape < 0.9:  # controls and forms between the parts
            out += "<tr>%s<td>%s%s<td>%s</tr>" % (self.control(), self.words(), self.control(), self.words())
        else:  # captions holding tables, tables in tables outside cells
            out += self.r.choice([
                "<caption>%s<table><tr><td>%s</td></tr></table>%s</caption><tr><td>%s" % (
                    self.words(), self.words(), self.words(), self.words()),
                "<tr><td>%s</td></tr><table><tr><td>%s</td></tr></table>" % (self.words(), self.words()),
                "<tr><td>%s</td></tr><caption>%s</caption>" % (self.words(), self.words()),
                "<th>%s<col>%s" % (self.words(), self.words()),
            ])
        if r.random() < 0.8:
            out += "</table>"
        return out

    def comment(self):
        r = self.r
        text = self.words()
        return r.choice([
            "<!-- %s -->" % text, "<!---->", "<!-->", "<!--->", "<!-- a -- b -->", "<!--%s--!>" % text,
            "<!--%s--!-->" % text, "<!-- <!-- %s -->" % text, "<!--->-->", "<!-- %s --->" % text, "<!--<p>%s</p>-->" % text,
            "<!%s>" % text, "<?php echo '%s' ?>" % text, "</3 %s>" % text, "</>", "<![CDATA[%s]]>" % text,
            "<!DOCTYPE html>", "<!--[if gte mso 9]><xml><o:Office>%s</o:Office></xml><![endif]-->" % text,
            "<!-- %s" % text if r.random() < 0.15 else "<!-- x -->",  # unterminated: takes the rest
            "<!--%s-- >still a comment-->" % text,
        ])

    def raw_text(self):
        r = self.r
        text = self.words()
        return r.choice([
            "<script>var a = '<b>%s</b>';</script>" % text,
            "<script><!--%s</script>" % text,
            "<script><!--<script>%s</script>%s</script>" % (text, self.words()),
            "<script>%s</scriptx>%s</script>" % (text, self.words()),
            "<script>hidden</\u017fcript>%s</script>" % text,
            "<SCRIPT type=text/javascript>%s</SCRIPT >" % text,
            "<style>p { color: red } /* %s */</style>" % text,
            "<style>%s</style x=\">\">" % text,
            "<textarea><b>%s</b></textarea>" % text,
            "<title>%s</title>" % text,
            "<xmp><b>%s</b> &amp;</xmp>" % text,
            "<iframe>%s</iframe>" % text,
            "<noembed>%s</noembed>" % text,
            "<noframes>%s</noframes>" % text,
            "<noscript><p>%s</p></noscript>" % text,
            "<listing>\n%s</listing>" % text,
            "<template><p>%s</p></template>" % text,
            "<plaintext>%s</plaintext><b>%s" % (text, self.words()) if r.random() < 0.3 else "<xmp>%s</xmp>" % text,
        ])

    def foreign(self):
        r = self.r
        root = r.choice(["svg", "math"])
        inner = r.choice([
            "<path d=\"M0 0\">", "<g><text>%s</text></g>" % self.words(), "<mi>x</mi><mo>+</mo>",
            "<foreignObject><p>%s</p></foreignObject>" % self.words(), "<desc><b>%s</b></desc>" % self.words(),
            "<title>%s</title>" % self.words(), "<annotation-xml encoding=\"text/html\"><p>%s</p></annotation-xml>" % self.words(),
            "<mtext><b>%s</b></mtext>" % self.words(), "<![CDATA[%s</svg>]]>" % self.words(), "<style>%s</style>" % self.words(),
            "<font color=red>%s</font>" % self.words(), "<font>%s</font>" % self.words(), "",
        ])
        after = self.words()
        shapes = [
            "<{root}>{inner}</{root}>{after}",
            "<{root}>{inner}<{breakout}>{after}",
            "<{root}/>{after}",
            "<div><{root}>{inner}</div>{after}",
            "<p>Meeting point <span class=icon><{root} viewBox=\"0 0 10 10\">{inner}</span> {after}</p><p>Day 2</p>",
            "<table><tr><td><{root}>{inner}</td><td>{after}</td></tr></table>",
            "<table><{root}>{inner}</table>{after}",
            "<ul><li><{root}>{inner}<li>{after}</ul>",
            "<{root}>{inner}</p>{after}",
            "<{root}>{inner}</br>{after}",
            "<b><{root}>{inner}</b>{after}",
            "<{root}><{root}>{inner}</{root}>{after}</{root}>{after}",
        ]
        return r.choice(shapes).format(root=root, inner=inner, after=after, breakout=r.choice(BREAKOUT))

    def pre(self):
        r = self.r
        body = "".join(r.choice([self.words(), "\n", "\t", "  ", "<b>%s</b>" % self.words(), "&lt;tag&gt;", "\r\n",
                                 self.reference()]) for _ in range(r.randint(2, 8)))
        return "<pre>%s%s</pre>" % (r.choice(["", "\n", "\n\n"]), body)

    def bidi(self):
        r = self.r
        parts = []
        for _ in range(r.randint(2, 8)):
            pick = r.random()
            if pick < 0.4:
                parts.append(r.choice(FOREIGN_WORDS[:4]))
            elif pick < 0.6:
                parts.append(self.word())
            elif pick < 0.75:
                parts.append(r.choice(BIDI) + self.word())
            elif pick < 0.9:
                parts.append(self.word() + "".join(r.choice(MARKS) for _ in range(r.choice([1, 2, 3, 29, 30, 31, 40]))))
            else:
                parts.append("<bdo dir=rtl>%s</bdo>" % self.words())
        return "<p dir=%s>%s</p>" % (r.choice(["rtl", "ltr", "auto"]), " ".join(parts))

    def stray_end(self):
        r = self.r
        return r.choice(["</p>", "</div>", "</li>", "</td>", "</tr>", "</table>", "</b>", "</br>", "</html>", "</body>",
                         "</ul>", "</h3>", "</form>", "</button>", "</select>", "</svg>", "</span>", "</caption>",
                         "</head>", "</section>", "</a>", "</pre>"]) + self.words()

    def block_then_text(self):
        r = self.r
        tag = r.choice(BLOCK + ["ul", "ol", "table", "pre", "li", "tr", "td"])
        inner = self.inline() if tag not in ("ul", "ol", "table") else {
            "ul": "<li>%s" % self.words(), "ol": "<li>%s" % self.words(), "table": "<tr><td>%s" % self.words()}[tag]
        return "<%s>%s</%s>%s" % (tag, inner, tag, self.words())

    def document_tags(self):
        r = self.r
        return r.choice([
            "<html><head><title>%s</title><meta charset=utf-8></head><body>%s</body></html>" % (self.words(), self.inline()),
            "<body bgcolor=red>%s" % self.words(),
            "<head>%s<meta charset=utf-8>%s</head>" % (self.words(), self.words()),
            "<html lang=en>%s" % self.words(),
            "%s<frameset>%s</frameset>%s" % (self.words(), self.words(), self.words()),
            "<frameset><frame src=x></frameset>",
            "</body>%s" % self.words(),
            "</html>%s<p>%s" % (self.words(), self.words()),
            "<body><body>%s" % self.words(),
        ])

    def misc(self):
        r = self.r
        return r.choice([
            "<details><summary>%s</summary>%s</details>" % (self.words(), self.words()),
            "<figure><img src=x><figcaption>%s</figcaption></figure>" % self.words(),
            "<fieldset><legend>%s</legend>%s</fieldset>" % (self.words(), self.words()),
            "<ruby>%s<rp>(</rp><rt>%s</rt><rp>)</rp></ruby>" % (self.word(), self.word()),
            "<marquee>%s</marquee>" % self.words(),
            "<marquee><button>b</marquee>%s" % self.words(),
            "<hr>%s<hr/>" % self.words(),
            "<label>%s <input name=x></label>" % self.words(),
            "<option>%s</option>" % self.words(),
            "<a href=\"https://x.test/%s\">%s</a>" % ("a" * r.choice([10, 5000]), self.words()),
            "<p>" + "x" * r.choice([255, 256, 300, 700]) + " " + self.words() + "</p>",
            "<image src=x>%s" % self.words(),
            "<isindex prompt=\"%s\">" % self.words(),
            "<dialog>%s</dialog>" % self.words(),
            "<li>%s<canvas><li>%s" % (self.words(), self.words()),
            "a\u0000b %s" % self.words(),
            "%s\ud800%s" % (self.words(), self.words()),
            "%s\ufdd0 %s" % (self.words(), self.words()),
            "<p title='%s'>%s" % ("&quot;&gt;<b>", self.words()),
            "<p =\"a>b\">%s" % self.words(),
            "<p align=left align=right>%s</p>" % self.words(),
            "<a href=https://x.test/>%s</a>%s" % (self.words(), self.words()),
            "<span>%s</span><span>%s</span>" % (self.words(), self.words()),
        ])

    # ---- whole descriptions ---------------------------------------------------------------------

    def tour(self):
        """What a tour operator's editor writes: days, paragraphs, lists, links, a price table."""
        r = self.r
        out = []
        for day in range(1, r.randint(2, 6)):
            out.append(r.choice(["<h3>Day %d: %s to %s</h3>", "<p><b>Day %d: %s &ndash; %s</b></p>",
                                 "<h4>Day&nbsp;%d &#8211; %s / %s</h4>", "<p class=MsoNormal><strong>Day %d</strong> %s%s<o:p></o:p></p>",
                                 "<div><font face=Arial size=3><b>Day %d</b>: %s, %s</font></div>"]) % (day, r.choice(PLACES), r.choice(PLACES)))
            for _ in range(r.randint(1, 3)):
                pick = r.random()
                if pick < 0.45:
                    out.append("<p>%s <a href=\"https://www.quillfen.com/guides/day-%d\">%s</a> %s</p>" % (
                        self.sentence(), day, self.words(1, 3), self.sentence()))
                elif pick < 0.7:
                    out.append(self.list_())
                elif pick < 0.8:
                    out.append(self.sentence() + r.choice(["<br>", "<br><br>", "&nbsp;<br>"]) + self.sentence())
                elif pick < 0.9:
                    out.append("<table border=1><tr><th>Option</th><th>Price</th></tr><tr><td>%s</td><td>&euro;%d</td></tr>"
                               "<tr><td>%s</td><td>%d&nbsp;EUR</td></tr></table>" % (self.words(1, 3), r.randint(20, 900),
                                                                                     self.words(1, 3), r.randint(20, 900)))
                else:
                    out.append(r.choice([self.comment(), self.bidi(), self.pre(), self.misc()]))
        return self.blank().join(out)

    def hostile(self, theme):
        r = self.r
        pieces = {
            "tables": self.table, "formatting": self.misnested, "comments": self.comment, "raw text": self.raw_text,
            "references": lambda: self.words(0, 2) + self.reference() + self.words(0, 2), "foreign": self.foreign,
            "controls": lambda: self.r.choice([self.table, self.list_, self.paragraph])() + self.control() + self.words(),
            "pre": self.pre, "bidi": self.bidi, "stray ends": self.stray_end, "blocks": self.block_then_text,
            "document": self.document_tags, "misc": self.misc,
        }
        out = []
        for _ in range(r.randint(1, 6)):
            if r.random() < 0.65:
                out.append(pieces[theme]())
            elif r.random() < 0.5:
                out.append(r.choice(list(pieces.values()))())
            else:
                out.append(r.choice([self.paragraph, self.heading, self.list_, lambda: self.words()])())
        return self.blank().join(out)


THEMES = ["tour", "tables", "formatting", "comments", "raw text", "references", "foreign", "controls", "pre", "bidi",
          "stray ends", "blocks", "document", "misc"]


def generate(count, seed):
    rng = random.Random(seed)
    writer = Writer(rng)
    inputs = []
    for n in range(count):
        theme = THEMES[n % len(THEMES)] if rng.random() < 0.8 else "tour"
        html = writer.tour() if theme == "tour" else writer.hostile(theme)
        inputs.append(("#%d %s" % (n, theme), html))
    return inputs


if __name__ == "__main__":
    import sys
    for name, html in generate(int(sys.argv[1]) if len(sys.argv) > 1 else 10, int(sys.argv[2]) if len(sys.argv) > 2 else 1):
        print(name, repr(html))
