#!/bin/sh
# SPDX-License-Identifier: MIT
# Compares the markup reader with what headless Chromium computes for the same
# markup: the colour of every visible character, and the visible text with
# its white space. Covers markup of the four fade methods, odd colour values,
# CSS colours, pasted markup, and the table of block tags (block-tags.txt),
# whose written texts Chromium must give too. CTest runs it; it needs
# Chromium (Debian package "chromium") and takes a minute.
#
#   tests/preview/browser-check.sh BUILD_DIR [PAGE...]
#
# With PAGE names, only those pages are checked.
# BUILD_DIR holds tests/preview/lumorra-preview-dump. Exits 0 when every page
# agrees, 1 when any differs.
set -eu

build=${1:?usage: browser-check.sh BUILD_DIR [PAGE...]}
shift
dump=$(cd "$build" && pwd)/tests/preview/lumorra-preview-dump
[ -x "$dump" ] || { echo "no $dump; build lumorra-preview-dump first" >&2; exit 2; }
command -v chromium >/dev/null || { echo "chromium is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LUMORRA_DUMP="$dump" LUMORRA_WORK="$work" LUMORRA_PAGES="$*"
export LUMORRA_BLOCK_TAGS="$(dirname "$0")/block-tags.txt"

python3 - <<'PY'
import base64, json, os, re, subprocess

dump = os.environ["LUMORRA_DUMP"]
work = os.environ["LUMORRA_WORK"]

def generate(method, text, start="0000FF", end="FFFF00", percent="50"):
    return subprocess.run([dump, "generate", method, start, end, percent],
                          input=text.encode(), capture_output=True, check=True).stdout.decode()

# A text with everything a user may type: spaces in a row, a line break,
# a tab, markup characters, accents, an emoji and CJK.
mixed = "Hello,  world!\r\nTab\there <b>&amp; \"quotes\" caf\u00e9 \U0001F600 \u4e2d\u6587 end "
long_text = "".join(chr(0x41 + i % 26) + (" " if i % 7 == 0 else "") for i in range(1500))

pages = {
    "original": generate("Original Fade", mixed),
    "original-red-green": generate("Original Fade", long_text, "FF0000", "00FF00"),
    "new": generate("New Fade", mixed),
    "new-short-codes": generate("New Fade", mixed, "FFFF00", "000000"),
    "new-zero": generate("New Fade", "abcdefgh", "000000", "050000"),
    "new-long": generate("New Fade", long_text, "123456", "FEDCBA"),
    "random": generate("Random Colors", mixed),
    "random-long": generate("Random Colors", long_text),
    "middle": generate("Middle Fade", mixed),
    "middle-30": generate("Middle Fade", long_text, "00FF00", "FF00FF", "30"),
}

values = ["FFFF", "FF", "#FF", "1298D0C", "#0000FF", "#abc", "#ABC", "abc", "#ABCD",
          "#GGG", "0", "F", "chucknorris", "  red  ", "RED", "grey", "rebeccapurple",
          "transparent", " Transparent ", "", " ", "\t", "x1y2z3", "#zz00gg",
          "1123456782ABCDEF01312345678", "001200340056", "001210340056",
          "\U0001F600F", "\u00e9F", "#abc ", "#FFFF", "60CBD", "97301B", "1",
          "0" * 127 + "FFF", "#" * 5, "##abc", "&#x23;abc",
          "fffffffff", "000000000000000000000000F", "invalid colour name"]
pages["colour-values"] = "".join(
    '<font color="%s">%s</font>' % (v.replace('"', "&quot;"), chr(0x41 + i % 26))
    for i, v in enumerate(values))

pages.update({
    "nested": "<font color=red>a<font color=blue>b</font>c</font>d",
    "entities": "<font color=green>&lt;&amp;&gt;&nbsp;&copy;&#65;&#x42;&eacute;&amp</font>x",
    "unclosed": "<font color=red>ab<font color=lime>cd<b>ef",
    "misnested": "<b><font color=red>a</b>b</font>c<i><font color=blue>d</i>e<p>f</p>",
    "fallback": "<font color=red>a<font color=\"\">b</font><font color=transparent>c</font>"
                "<font>d</font><font color=\"  \">e</font></font>",
    "raw-markup-characters": generate("Original Fade", "a<b>&lt;</b> c&d <!-- x --> e"),
    "hidden": "<title>t</title><style>p{}</style>a<script>x=1</script>b<!-- c -->c"
              "<noscript>n</noscript><template>t</template><span hidden>h</span>d"
              "<textarea>ta</textarea>e",
    "links": "<a href=x>a<font color=red>b</font></a><a name=y>c</a>"
             "<font color=red><a href=x>d</a></font>",
    "tables-quirks": "<font color=red>a<table><tr><td>b</td><td><font color=blue>c</font>"
                     "</td></tr></table>d</font>",
    "tables-standard": "<!DOCTYPE html><font color=red>a<table><tr><td>b</td></tr></table>d",
    "body-text": "<body text=lime>a<font color=red>b</font><mark>c</mark>d",
    "white-space": "  a  <font color=red> b </font>  c \r\n\t d<font color=blue> </font> "
                   "<font color=lime> e</font>",
    "blocks": "a<p>b</p><div>c<div>d</div></div>e<br>f<br><br>g <br> h"
              "<ul><li>i<li>j</ul><h1>k</h1><pre> l  m\n n</pre>o",
    "foreign": "a<svg><title>t</title><text>s</text></svg>b<math><mi>x</mi></math>c",
    "control-characters": "<font color=red>a\u00a0b\u0000c\ufeffd</font>",
    "cjk-line-break": "<font color=red>\u4e2d\n\u6587</font> \u4e2d<br>\n\u6587",
    "deep": "<font color=red>" * 600 + "x" + "</font>" * 600 + "y",
    # Known differences, reported but not failed:
    "long-hash-value": '<font color="#%s">x</font>' % ("0" * 127 + "FF"),
    "c0-control": "<font color=red>a\u0001b</font>",
    "styles": "<font color=red>a<span style=\"color:#00FF00\">b</span><span style=' COLOR : #0f0 '>"
              "c</span><font color=red style=\"color:lime\">d</font><a href=x style=\"color:rgb(0, 255,"
              " 0)\">e</a><span style=\"color:#00FF00; color: nonsense\">f</span><span style=\""
              "color: #00ff00 !important\">g</span><span style=\"color:inherit\">h</span><span "
              "style=\"color:#1298D0C\">i</span><span style=\"background-color:lime\">j</span>"
              "<span style=\"color:rgb(0%,100%,0%)\">k</span></font>",
})

# Each block tag in a box of its own, the expected texts joined by line breaks.
block_rows = [line.rstrip("\n").split("\t") for line in open(os.environ["LUMORRA_BLOCK_TAGS"])
              if line.strip() and not line.startswith("#")]
# Nothing after PLAINTEXT is markup, so its row comes last and unboxed.
pages["block-tags"] = "".join(markup if "<plaintext>" in markup else "<div>%s</div>" % markup
                              for _, markup, _ in block_rows)
block_text = "\n".join(text.replace("/", "\n") for _, _, text in block_rows)

known = {
    # Chromium drops the '#' before keeping 128 characters; the standard (and
    # the reader) keeps 128 characters first, so one digit fewer survives.
    "long-hash-value": "Chromium counts 128 characters after '#'",
    # The HTML parser used reads C0 and C1 controls as U+FFFD; a browser
    # keeps them in the page (and draws nothing or a box).
    "c0-control": "the parser reads controls as U+FFFD",
}
# Pages whose colours are compared but not their text: innerText lays out
# SVG and MathML as blocks of their own, which is not the reader's business.
colours_only = {"foreign"}
script_first = {"block-tags"}

script = r"""<script>
addEventListener('DOMContentLoaded', () => {
  const hex = c => c.match(/\d+/g).slice(0, 3)
      .map(n => (+n).toString(16).padStart(2, '0')).join('').toUpperCase();
  const chars = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  const range = document.createRange();
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (node.parentElement.closest('script')) continue;
    range.selectNodeContents(node);
    if (range.getClientRects().length === 0) continue;  // not laid out
    const colour = hex(getComputedStyle(node.parentElement).color);
    for (const unit of node.data) {
      for (let k = 0; k < unit.length; ++k) {
        const code = unit.charCodeAt(k);
        if (!' \t\n\r\f'.includes(unit[k])) chars.push([code, colour]);
      }
    }
  }
  const text = document.body.innerText;
  const json = JSON.stringify({chars, text});
  const bytes = new TextEncoder().encode(json);
  let binary = '';
  for (const b of bytes) binary += String.fromCharCode(b);
  document.documentElement.innerHTML = '<body>RESULT:' + btoa(binary) + ':END</body>';
});
</script>"""

def chromium(path):
    profile = subprocess.run(["mktemp", "-d"], capture_output=True, text=True).stdout.strip()
    out = subprocess.run(
        ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
         "--no-first-run", "--disable-background-networking", "--disable-component-update",
         "--disable-sync", "--user-data-dir=" + profile, "--dump-dom", "file://" + path],
        capture_output=True, text=True, timeout=120).stdout
    subprocess.run(["rm", "-rf", profile])
    found = re.search(r"RESULT:([A-Za-z0-9+/=]*):END", out)
    if not found:
        raise SystemExit("no result from Chromium for " + path)
    return json.loads(base64.b64decode(found.group(1)).decode())

def reader(markup):
    out = subprocess.run([dump, "read"], input=markup.encode("utf-8", "surrogatepass"),
                         capture_output=True, check=True).stdout.decode()
    units = [(int(line[2:6], 16), line[7:13]) for line in out.splitlines()]
    return units

def normal(text):
    # A browser's innerText puts blank lines around paragraphs and tabs
    # between table cells; the reader breaks the line once and puts a space.
    # Non-breaking spaces are compared as spaces.
    text = text.replace("\u00a0", " ").replace("\t", " ")
    return re.sub(r"\n+", "\n", text).strip("\n")

def visible_text(units):
    data = "".join(chr(u) for u, _ in units)
    return data.encode("utf-16", "surrogatepass").decode("utf-16")

only = os.environ["LUMORRA_PAGES"].split()
failed = 0
for name, markup in pages.items():
    if only and name not in only:
        continue
    path = os.path.join(work, name + ".html")
    # The byte order mark makes the browser read UTF-8, as the reader does.
    with open(path, "w", encoding="utf-8-sig") as page:
        # After PLAINTEXT nothing is markup, so that page has its script first.
        page.write(script + markup if name in script_first else markup + script)
    browser = chromium(path)
    ours = reader(markup)
    want = [(code, colour) for code, colour in browser["chars"]]
    got = [(u, c) for u, c in ours if chr(u) not in " \t\n\r\f"]
    text_ok = name in colours_only or normal(browser["text"]) == normal(visible_text(ours))
    if name == "block-tags" and normal(browser["text"]) != normal(block_text):
        text_ok = False
        print("   Chromium differs from block-tags.txt")
    colours_ok = want == got
    if text_ok and colours_ok:
        verdict = "agrees"
    elif name in known:
        verdict = "differs as known: " + known[name]
    else:
        verdict = "DIFFERS"
        failed += 1
    print("%-22s %6d characters, %s" % (name, len(want), verdict))
    if not colours_ok:
        for k, (w, g) in enumerate(zip(want + [None] * len(got), got + [None] * len(want))):
            if w != g:
                print("   first difference at %d: browser %s, reader %s" % (k, w, g))
                break
    elif not text_ok:
        print("   browser text %r" % normal(browser["text"])[:200])
        print("   reader text  %r" % normal(visible_text(ours))[:200])
raise SystemExit(1 if failed else 0)
PY
