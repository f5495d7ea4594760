// SPDX-License-Identifier: MIT
// The page in headless Chromium against lumorra-cli: a table of texts and
// choices written byte for byte as the tool writes them, the share link
// there and back, cut and altered links, bad colour text, conversions,
// axe-core, keyboard-only use, and that the page asks for nothing but its
// own files and throws nothing into the console. With --bench, the timing
// of Generate at 32,767 characters beside the tool, and of typing into it.
//
//   node page-check.js PAGE_DIR LUMORRA_CLI [--bench]
"use strict";

const { execFileSync, spawnSync } = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const [pageDir, cli, mode] = process.argv.slice(2);
if (!pageDir || !cli) {
  console.error("usage: node page-check.js PAGE_DIR LUMORRA_CLI [--bench]");
  process.exit(2);
}
const pageFiles = fs.readdirSync(pageDir);

let failures = 0;
function check(ok, what, detail) {
  if (!ok) {
    failures++;
    console.log(`FAIL ${what}${detail ? `\n  ${detail}` : ""}`);
  }
}

function serve() {
  const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css" };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname.slice(1)) || "index.html";
    if (!pageFiles.includes(name)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(name)] || "application/octet-stream" });
    response.end(fs.readFileSync(path.join(pageDir, name)));
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function tool(args, text) {
  const run = spawnSync(cli, args, { input: text === null ? undefined : Buffer.from(text, "utf8") });
  return { status: run.status, output: run.stdout.toString("utf8"), notes: run.stderr.toString("utf8") };
}

// Sets the controls (id: value; true/false for the switches) and waits for
// the generated text.
async function generateWith(page, controls) {
  return page.evaluate(async (controls) => {
    const $ = (id) => document.getElementById(id);
    const defaults = { listMethod: "Original Fade", txtStart: "#0000ff", txtEnd: "#ffff00",
      txtPercent: "50", format: "font", profile: "", colors: "24-bit", blend: "channels", lines: "along", preset: "", stops: "", bold: false,
      italic: false, underline: false, strikethrough: false, plainSpaces: false, merge: false,
      graphemes: false, txtEnter: "" };
    for (const [id, value] of Object.entries({ ...defaults, ...controls })) {
      if (typeof value === "boolean")
        $(id).checked = value;
      else
        $(id).value = value;
    }
    const done = new Promise((resolve) => document.addEventListener("lumorra-generated", (event) => resolve(event.detail), { once: true }));
    $("listMethod").dispatchEvent(new Event("change"));
    const status = await done;
    return { status, output: window.lumorraPage.output, args: window.lumorraPage.generateArgs() };
  }, controls);
}

const mixed = "Hello,  world!\nTab\there <b>&amp; \"quotes\" caf\u00e9 e\u0301 \u{1F600} \u{1F469}\u200D\u{1F469}\u200D\u{1F467} \u{1F1E9}\u{1F1EA} \u4e2d\u6587 end ";
const long = Array.from({ length: 300 }, (_, i) => String.fromCharCode(0x41 + (i % 26)) + (i % 7 ? "" : " ")).join("");

// Each row: the controls, and the tool's arguments that mean the same.
const rows = [];
for (const format of ["font", "span", "bbcode", "ansi", "minimessage", "ampersand", "legacy", "section", "json"])
  rows.push([{ format, txtEnter: mixed }, format === "font" ? [] : ["--format", format]]);
for (const method of ["Original Fade", "New Fade", "Random Colors", "Middle Fade"]) {
  rows.push([{ listMethod: method, txtEnter: long, txtStart: "#12ab34", txtEnd: "#fe0099" },
    ["--method", method, "--start", "#12AB34", "--end", "#FE0099"]]);
  rows.push([{ listMethod: method, txtEnter: mixed, format: "span", merge: true },
    ["--method", method, "--format", "span", "--merge"]]);
}
rows.push([{ listMethod: "Middle Fade", txtEnter: long, txtPercent: "23" }, ["--method", "Middle Fade", "--percent", "23"]]);
rows.push([{ listMethod: "Random Colors", txtEnter: mixed, format: "ansi" }, ["--method", "Random Colors", "--format", "ansi"]]);
for (const blend of ["linear", "oklab", "oklch"]) {
  rows.push([{ blend, txtEnter: long, txtStart: "#ff0000", txtEnd: "#00ff80" }, ["--blend", blend, "--start", "#FF0000", "--end", "#00FF80"]]);
  rows.push([{ blend, listMethod: "Middle Fade", txtEnter: mixed, format: "minimessage" },
    ["--blend", blend, "--method", "Middle Fade", "--format", "minimessage"]]);
}
for (const stops of ["#FF0000,#00FF00@30,#0000FF", "red,#0080FF@20,lime@70.5,rebeccapurple", "#abc,#123456@12.5,#fed"])
  rows.push([{ stops, txtEnter: long, format: "bbcode" }, ["--stops", stops, "--format", "bbcode"]]);
rows.push([{ stops: "#FF0000,#0000FF", blend: "oklch", txtEnter: mixed }, ["--stops", "#FF0000,#0000FF", "--blend", "oklch"]]);
for (const preset of ["rainbow", "pride", "sunset"])
  rows.push([{ preset, txtEnter: mixed, format: "json" }, ["--preset", preset, "--format", "json"]]);
const styles = ["bold", "italic", "underline", "strikethrough"];
for (const format of ["font", "span", "bbcode", "ansi", "minimessage", "legacy", "json"]) {
  const controls = { format, txtEnter: mixed };
  for (const style of styles)
    controls[style] = true;
  rows.push([controls, ["--format", format, ...styles.map((s) => `--${s}`)]]);
  rows.push([{ format, txtEnter: mixed, italic: true }, ["--format", format, "--italic"]]);
}
for (const format of ["font", "span", "ansi", "section"]) {
  rows.push([{ format, txtEnter: mixed, plainSpaces: true }, ["--format", format, "--plain-spaces"]]);
  rows.push([{ format, txtEnter: mixed, graphemes: true }, ["--format", format, "--graphemes"]]);
  rows.push([{ format, txtEnter: mixed, graphemes: true, merge: true, listMethod: "New Fade" },
    ["--format", format, "--graphemes", "--merge", "--method", "New Fade"]]);
}
// Every line mode, over a banner of several lines with wide characters.
const banner = " _   _\n| | | |  \u4e2d\n|_| |_|\u{1F600}\n";
for (const lines of ["each", "columns", "vertical", "diagonal"]) {
  rows.push([{ lines, txtEnter: banner, format: "ansi" }, ["--lines", lines, "--format", "ansi"]]);
  rows.push([{ lines, listMethod: "Middle Fade", txtEnter: banner, plainSpaces: true },
    ["--method", "Middle Fade", "--lines", lines, "--plain-spaces"]]);
}
rows.push([{ txtEnter: "x" }, []]);
rows.push([{ txtEnter: "\u{1F600}".repeat(40) + "\u00e9\u0301\u0302", graphemes: true }, ["--graphemes"]]);

async function main() {
  const server = await serve();
  const origin = `http://127.0.0.1:${server.address().port}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "lumorra-web-"));
  const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0)
    args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args,
    userDataDir: profile, defaultViewport: { width: 1200, height: 1000 } });
  const requests = [];
  const problems = [];
  const open = async (url) => {
    const page = await browser.newPage();
    page.on("request", (request) => requests.push(request.url()));
    page.on("console", (message) => {
      if (message.type() === "error" || message.type() === "warning")
        problems.push(`${message.type()}: ${message.text()}`);
    });
    page.on("pageerror", (error) => problems.push(`thrown: ${error.message}`));
    await page.goto(url);
    await page.waitForSelector("html[data-ready]");
    return page;
  };
  try {
    if (mode === "--bench")
      await bench(open, origin);
    else
      await checks(open, origin);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  const own = (url) => url.startsWith("blob:") || url.startsWith("data:") ||
    pageFiles.some((file) => url === `file://${path.resolve(pageDir)}/${file}`) ||
    pageFiles.some((file) => url === `${origin}/${file}` || url.split("#")[0] === `${origin}/`);
  const foreign = requests.filter((url) => !own(url));
  check(foreign.length === 0, "the page asks for nothing but its own files", foreign.join("\n  "));
  check(problems.length === 0, "nothing in the console", problems.join("\n  "));
  if (failures) {
    console.log(`${failures} checks failed`);
    process.exit(1);
  }
  console.log("every check passed");
}

async function message(page) {
  return page.$eval("#message", (box) => (box.hidden ? "" : box.textContent));
}

async function checks(open, origin) {
  const page = await open(`${origin}/`);

  // The table against the tool.
  let equal = 0;
  for (const [controls, toolArgs] of rows) {
    const got = await generateWith(page, controls);
    const want = tool(toolArgs, controls.txtEnter);
    const same = want.status === 0 && got.status === 0 && got.output === want.output;
    check(same, `table: ${JSON.stringify(toolArgs)} writes what lumorra-cli writes`,
      `page arguments ${JSON.stringify(got.args)}; page ${JSON.stringify(got.output.slice(0, 160))}\n  tool ${JSON.stringify(want.output.slice(0, 160))} ${want.notes}`);
    equal += same ? 1 : 0;
  }
  console.log(`table: ${equal} of ${rows.length} rows byte for byte as lumorra-cli`);

  // Kept text: the browser's RegExp finds what ICU's finds for the tool.
  const keptText = "Hi %player%, {x} bbb %%rank%% caf\u00e9 \u{1F600} b";
  const keptRuns = [["--keep-placeholders", "--format", "ansi"], ["--keep", "b+|\\{x\\}", "--format", "json"],
    ["--keep-placeholders", "--profile", "terraria"], ["--keep", "\\p{L}+", "--keep", "\\d", "--method", "Middle Fade"]];
  let keptEqual = 0;
  for (const keptArgs of keptRuns) {
    const got = await page.evaluate((args, text) => window.lumorraPage.engine.run(args, text), keptArgs, keptText);
    const want = tool(keptArgs, keptText);
    check(want.status === 0 && got.status === 0 && got.output === want.output,
      `kept: ${JSON.stringify(keptArgs)} writes what lumorra-cli writes`,
      `page ${JSON.stringify(got.output.slice(0, 160))} ${got.notes}\n  tool ${JSON.stringify(want.output.slice(0, 160))} ${want.notes}`);
    keptEqual += want.status === 0 && got.output === want.output ? 1 : 0;
  }
  console.log(`kept: ${keptEqual} of ${keptRuns.length} runs byte for byte as lumorra-cli`);
  const badKeep = await page.evaluate(() => window.lumorraPage.engine.run(["--keep", "("], "x"));
  check(badKeep.status === 2 && badKeep.output === "" && /^lumorra-cli: bad regular expression '\(' for --keep: ./.test(badKeep.notes),
    "a pattern that is none is refused, as the tool refuses it", JSON.stringify(badKeep));

  // Random Colors twice: the tool starts its source afresh every run, and so does the page.
  const first = await generateWith(page, { listMethod: "Random Colors", txtEnter: long });
  const second = await generateWith(page, { listMethod: "Random Colors", txtEnter: long });
  check(first.output === second.output, "Random Colors gives the same colours every time");

  // The sample swatches.
  const samples = await page.evaluate(() => {
    document.getElementById("listMethod").value = "Middle Fade";
    document.getElementById("cmdSample").click();
    return Array.from({ length: 8 }, (_, i) => document.getElementById(`sam${i + 1}`).title).join("\n") + "\n";
  });
  check(samples === tool(["--sample", "--method", "Middle Fade", "--start", "#0000FF", "--end", "#FFFF00"], null).output,
    "Sample Fade shows the tool's eight colours", samples);

  // Bad colour text.
  await generateWith(page, { txtEnter: "abc" });
  await page.evaluate(() => {
    const stops = document.getElementById("stops");
    stops.value = "#GGG,red";
    stops.dispatchEvent(new Event("input"));
  });
  await page.waitForFunction(() => !document.getElementById("message").hidden);
  const bad = await message(page);
  check(/#GGG/.test(bad), "invalid colour text gets a message naming it", bad);

  // Share link there and back, with every choice changed.
  const choices = { listMethod: "Middle Fade", txtStart: "#102030", txtEnd: "#a0b0c0", txtPercent: "37",
    format: "span", blend: "oklab", lines: "columns", bold: true, underline: true, merge: true, graphemes: true,
    txtEnter: "Share & keep: caf\u00e9 \u{1F600}\n#1 = 100%?" };
  const before = await generateWith(page, choices);
  const link = await page.evaluate(() => window.lumorraPage.shareLink());
  const reopened = await open(link);
  await reopened.waitForFunction(() => window.lumorraPage.output.startsWith("<span"));
  const restored = await reopened.evaluate(() => ({ output: window.lumorraPage.output, args: window.lumorraPage.generateArgs(),
    text: document.getElementById("txtEnter").value }));
  check(restored.output === before.output && restored.text === choices.txtEnter &&
    JSON.stringify(restored.args) === JSON.stringify(before.args), "a share link restores the text and every choice",
  JSON.stringify(restored.args));
  for (const [what, broken] of [["cut", link.slice(0, -7)], ["altered", link.replace("oklab", "oklch")]]) {
    const wrong = await open(broken);
    // The page's first run does not clear it.
    await wrong.waitForFunction(() => !window.lumorraPage.busy);
    check(/cut short or altered/.test(await wrong.$eval("#linkMessage", (box) => (box.hidden ? "" : box.textContent))),
      `a ${what} share link gets a message`);
    await wrong.close();
  }
  await reopened.close();

  // Conversions: coloured text read back in any format, as --from auto.
  for (const [from, to] of [["ansi", "span"], ["bbcode", "minimessage"], ["minimessage", "font"], ["font", "ansi"], ["span", "bbcode"]]) {
    const coloured = tool(["--format", from, "--method", "New Fade"], mixed).output;
    const got = await page.evaluate((coloured, to) => {
      const $ = (id) => document.getElementById(id);
      $("txtEnter").value = coloured;
      $("format").value = to;
      for (const id of ["bold", "italic", "underline", "strikethrough", "plainSpaces", "merge", "graphemes"])
        $(id).checked = false;
      $("cmdConvert").click();
      return window.lumorraPage.output;
    }, coloured, to);
    const want = tool(["--from", "auto", "--format", to], coloured).output;
    check(got === want, `converting ${from} to ${to} writes what lumorra-cli --from auto writes`,
      `${JSON.stringify(got.slice(0, 120))}\n  ${JSON.stringify(want.slice(0, 120))}`);
  }
  const unread = await page.evaluate(() => {
    document.getElementById("txtEnter").value = "no colour at all";
    document.getElementById("cmdConvert").click();
    return document.getElementById("message").hidden ? "" : document.getElementById("message").textContent;
  });
  check(/holds no colour/.test(unread), "pasted text no format reads gets a message", unread);

  // Opened from the files themselves, with no server.
  const fromFile = await open(`file://${path.resolve(pageDir)}/index.html`);
  const fileRun = await generateWith(fromFile, { txtEnter: mixed, format: "span" });
  check(fileRun.status === 0 && fileRun.output === tool(["--format", "span"], mixed).output,
    "the page works opened from its files");
  await fromFile.close();

  await formatChoices(page, open);
  await keyboard(open, origin);
  await accessibility(open, origin);
}

// The tool's notes without its name, as the page shows them.
function notesOf(notes) {
  return notes.split("\n").filter((line) => line.startsWith("lumorra-cli: "))
    .map((line) => line.slice("lumorra-cli: ".length)).join(" ");
}

// Generates with the controls, then presses Fit; what the page then holds.
async function fitWith(page, controls) {
  const generated = await generateWith(page, controls);
  return page.evaluate(async (before) => {
    const $ = (id) => document.getElementById(id);
    const done = new Promise((resolve) => document.addEventListener("lumorra-generated", (event) => resolve(event.detail), { once: true }));
    $("cmdFit").click();
    const status = await done;
    return { status, before, output: window.lumorraPage.output, note: $("fitNote").hidden ? "" : $("fitNote").textContent,
      meter: $("meter").textContent };
  }, generated.output);
}

// Profiles, the ANSI colours and Fit, each against the tool's own option.
async function formatChoices(page, open) {
  // The page's profiles are the tool's, with the examples it lists.
  const listed = tool(["--list-profiles"], null).output.trim().split("\n")
    .map((line) => line.split(/\s+/).slice(0, 2).join(" "));
  const offered = await page.evaluate(() => [...document.getElementById("profile").options].slice(1)
    .map((option) => option.textContent.split(/\s+/).slice(0, 2).join(" ")));
  check(JSON.stringify(offered) === JSON.stringify(listed), "the page offers the profiles --list-profiles lists",
    `page ${JSON.stringify(offered)}\n  tool ${JSON.stringify(listed)}`);

  // Each profile, and with its neighbours: written as --profile NAME writes it.
  const choiceRows = [];
  for (const name of listed.map((line) => line.split(" ")[0])) {
    choiceRows.push([{ profile: name, txtEnter: mixed }, ["--profile", name]]);
    choiceRows.push([{ profile: name, txtEnter: long, listMethod: "Middle Fade", merge: true, bold: true, format: "ansi" },
      ["--method", "Middle Fade", "--percent", "50", "--profile", name, "--merge", "--bold"]]);
  }
  // Every palette on ANSI; under any other format, or a profile, the
  // choice stands greyed and the output is the 24-bit one.
  for (const colors of ["256", "16", "8"]) {
    choiceRows.push([{ format: "ansi", colors, txtEnter: mixed }, ["--format", "ansi", "--colors", colors]]);
    choiceRows.push([{ format: "ansi", colors, txtEnter: long, merge: true, listMethod: "New Fade" },
      ["--format", "ansi", "--colors", colors, "--merge", "--method", "New Fade"]]);
  }
  for (const format of ["font", "bbcode", "minimessage", "json"])
    choiceRows.push([{ format, colors: "8", txtEnter: mixed }, ["--format", format]]);
  choiceRows.push([{ format: "ansi", profile: "terraria", colors: "8", txtEnter: mixed }, ["--profile", "terraria"]]);
  for (const [controls, toolArgs] of choiceRows) {
    const got = await generateWith(page, controls);
    const want = tool(toolArgs, controls.txtEnter);
    const greyed = await page.evaluate(() => ({ colors: document.getElementById("colors").disabled,
      format: document.getElementById("format").disabled }));
    check(want.status === 0 && got.status === 0 && got.output === want.output,
      `choices: ${JSON.stringify(toolArgs)} writes what lumorra-cli writes`,
      `page arguments ${JSON.stringify(got.args)}; page ${JSON.stringify(got.output.slice(0, 160))}\n  tool ${JSON.stringify(want.output.slice(0, 160))} ${want.notes}`);
    const palette = !controls.profile && controls.format === "ansi";
    check(greyed.colors === !palette && greyed.format === Boolean(controls.profile),
      `choices: ${JSON.stringify(toolArgs)}: ANSI Colours ${palette ? "offered" : "greyed"}, Format ${controls.profile ? "greyed" : "offered"}`,
      JSON.stringify(greyed));
  }

  // Converting into a profile, and into ANSI at 8 colours.
  const coloured = tool(["--format", "bbcode", "--method", "New Fade"], mixed).output;
  for (const [controls, toolArgs] of [[{ profile: "terraria" }, ["--profile", "terraria"]],
    [{ format: "ansi", colors: "8" }, ["--format", "ansi", "--colors", "8"]]]) {
    const got = await page.evaluate((coloured, controls) => {
      const $ = (id) => document.getElementById(id);
      $("profile").value = "";
      $("format").value = "font";
      for (const [id, value] of Object.entries(controls))
        $(id).value = value;
      $("txtEnter").value = coloured;
      $("cmdConvert").click();
      return window.lumorraPage.output;
    }, coloured, controls);
    const want = tool(["--from", "auto", ...toolArgs], coloured);
    check(want.status === 0 && got === want.output, `converting bbcode with ${JSON.stringify(toolArgs)} writes what lumorra-cli --from auto writes`,
      `${JSON.stringify(got.slice(0, 120))}\n  ${JSON.stringify(want.output.slice(0, 120))}`);
  }

  // The Preview of a profile is its codes read back, not the codes as text.
  await generateWith(page, { profile: "hex-tag", txtEnter: "Preview me" });
  await page.waitForFunction(() => document.getElementById("preview").contentDocument.readyState === "complete");
  const shown = await page.evaluate(() => {
    const body = document.getElementById("preview").contentDocument.body;
    return { text: body.textContent.trimEnd(), colours: new Set([...body.querySelectorAll("span")].map((span) => span.style.color)).size };
  });
  check(shown.text === "Preview me" && shown.colours > 5, "the Preview of a profile shows the text in its colours", JSON.stringify(shown));

  // Fit: the tool's --max-length at the nickname length, its output and
  // what it said; when nothing fits, the output stays and the note says
  // the shortest.
  const nickname = "Gradient Nickname Here";
  const fits = [
    [{ txtEnter: nickname }, []],
    [{ txtEnter: "The quick brown fox jumps", format: "minimessage" }, ["--format", "minimessage"]],
    [{ txtEnter: nickname, profile: "cmi" }, ["--profile", "cmi"]],
    [{ txtEnter: nickname, format: "ansi", colors: "16" }, ["--format", "ansi", "--colors", "16"]],
    [{ txtEnter: "A gradient nickname ".repeat(6), format: "json" }, ["--format", "json"]],
    [{ txtEnter: "Short", format: "span", listMethod: "Middle Fade", txtPercent: "30" },
      ["--format", "span", "--method", "Middle Fade", "--percent", "30"]],
  ];
  let nothingFits = 0;
  for (const [controls, toolArgs] of fits) {
    const got = await fitWith(page, controls);
    const want = tool([...toolArgs, "--max-length", "256", "--stats"], controls.txtEnter);
    const what = `Fit to 256: ${JSON.stringify(toolArgs)}`;
    check(got.note === notesOf(want.notes) && got.note !== "", `${what} says what lumorra-cli says`,
      `page ${JSON.stringify(got.note)}\n  tool ${JSON.stringify(want.notes)}`);
    if (want.status === 0) {
      check(got.status === 0 && got.output === want.output, `${what} writes what lumorra-cli writes`,
        `page ${JSON.stringify(got.output.slice(0, 160))}\n  tool ${JSON.stringify(want.output.slice(0, 160))}`);
      const out = /(\d+) characters out/.exec(want.notes)[1];
      check(got.meter.startsWith(`Output ${Number(out).toLocaleString("en-US")} characters`), `${what}: the meter measures the fitted output`, got.meter);
    } else {
      nothingFits++;
      check(want.status === 1 && /^nothing fits in 256 characters: the shortest .* is \d+$/.test(got.note),
        `${what}: nothing fits, and the note says the shortest`, got.note);
      check(got.status === want.status && got.output === got.before, `${what}: nothing fits, so the output stays`,
        JSON.stringify(got.output.slice(0, 160)));
    }
  }
  check(nothingFits === 1, "Fit's table has one text that nothing fits", String(nothingFits));
  // The next run is not fitted, and its note goes.
  const after = await generateWith(page, { txtEnter: nickname });
  const stale = await page.evaluate(() => !document.getElementById("fitNote").hidden);
  check(after.output === tool([], nickname).output && !stale, "after Fit, the next run writes as written, without Fit's note");
  // Typing while Fit waits to run: the text typed wins, unfitted.
  const raced = await page.evaluate(async () => {
    const $ = (id) => document.getElementById(id);
    $("cmdFit").click();
    $("txtEnter").value = "Typed while fitting";
    const done = new Promise((resolve) => document.addEventListener("lumorra-generated", resolve, { once: true }));
    $("txtEnter").dispatchEvent(new Event("input"));
    await done;
    await new Promise((resolve) => setTimeout(resolve, 300));
    return { output: window.lumorraPage.output, note: $("fitNote").hidden ? "" : $("fitNote").textContent };
  });
  check(raced.output === tool([], "Typed while fitting").output && raced.note === "",
    "text typed while Fit waits is written as typed, and Fit's result is dropped", JSON.stringify(raced));

  // A share link holds a profile and a palette; untouched, it holds neither.
  const plain = await generateWith(page, { txtEnter: "x" });
  void plain;
  const plainLink = await page.evaluate(() => window.lumorraPage.shareLink());
  check(!/[#&](profile|colors)=/.test(plainLink), "a share link of untouched choices holds no profile or palette", plainLink);
  for (const controls of [{ profile: "skript", txtEnter: "Linked", bold: true }, { format: "ansi", colors: "256", txtEnter: "Linked" }]) {
    const before = await generateWith(page, controls);
    const link = await page.evaluate(() => window.lumorraPage.shareLink());
    const reopened = await open(link);
    await reopened.waitForFunction((want) => window.lumorraPage.output === want, { timeout: 10000 }, before.output)
      .catch(() => {});
    const restored = await reopened.evaluate(() => ({ output: window.lumorraPage.output, args: window.lumorraPage.generateArgs() }));
    check(restored.output === before.output && JSON.stringify(restored.args) === JSON.stringify(before.args),
      `a share link restores ${JSON.stringify(controls)}`, JSON.stringify(restored.args));
    await reopened.close();
  }
}

// Only the keyboard: every control is reached with Tab, a method is chosen
// with the arrow keys, text typed and Generate pressed with Enter.
async function keyboard(open, origin) {
  const page = await open(`${origin}/`);
  await page.evaluate(() => { document.getElementById("txtEnter").value = ""; });
  const reached = new Set();
  for (let i = 0; i < 60; ++i) {
    await page.keyboard.press("Tab");
    reached.add(await page.evaluate(() => document.activeElement.id));
  }
  const wanted = ["txtEnter", "txtBox", "preview", "txtStart", "txtEnd", "cmdSample", "listMethod", "format",
    "blend", "lines", "preset", "stops", "bold", "italic", "underline", "strikethrough", "plainSpaces", "merge",
    "graphemes", "cmdGenerate", "cmdCopy", "cmdPaste", "cmdConvert", "cmdClear", "cmdShare", "profile", "cmdFit"];
  const missed = wanted.filter((id) => !reached.has(id));
  check(missed.length === 0, "Tab reaches every control", missed.join(", "));
  await page.focus("body");
  const tabTo = async (id) => {
    for (let i = 0; i < 60 && (await page.evaluate(() => document.activeElement.id)) !== id; ++i)
      await page.keyboard.press("Tab");
  };
  await tabTo("txtEnter");
  await page.keyboard.type("Keys only");
  await tabTo("listMethod");
  await page.keyboard.press("ArrowDown");
  await tabTo("cmdGenerate");
  const done = page.evaluate(() => new Promise((resolve) => document.addEventListener("lumorra-generated", resolve, { once: true })));
  await page.keyboard.press("Enter");
  await done;
  const output = await page.evaluate(() => window.lumorraPage.output);
  check(output === tool(["--method", "New Fade"], "Keys only").output, "typed, chosen and generated with the keyboard alone",
    output.slice(0, 100));
  await page.close();
}

// The names the browser's accessibility tree gives the switches and styles:
// the desktop window's captions for the same entries of its Options menu.
const kDesktopNames = { plainSpaces: "Plain Spaces", merge: "Merge Equal Colours", graphemes: "Whole Characters",
  bold: "Bold", italic: "Italic", underline: "Underline", strikethrough: "Strikethrough" };

// axe-core's rules at desktop width and at 360 pixels, dark and light.
async function accessibility(open, origin) {
  const named = await open(`${origin}/`);
  for (const [id, name] of Object.entries(kDesktopNames)) {
    const node = await named.$(`#${id}`);
    const tree = node && await named.accessibility.snapshot({ root: node });
    check(tree && tree.name === name, `#${id} is named "${name}" as on the desktop`, tree ? tree.name : "missing");
  }
  await named.close();
  const source = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
  for (const [width, scheme] of [[1200, "light"], [1200, "dark"], [360, "light"], [360, "dark"]]) {
    const page = await open(`${origin}/`);
    await page.setViewport({ width, height: 900 });
    await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
    // Given through the DevTools protocol, which the page's CSP does not govern.
    await page.evaluate(source);
    const result = await page.evaluate(async () => {
      const run = await window.axe.run(document);
      return run.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
    }).catch((error) => [`axe did not run: ${error.message}`]);
    check(result.length === 0, `no axe-core violations at ${width} px, ${scheme}`, result.join("\n  "));
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
    check(overflow <= 0, `nothing wider than ${width} px`, `${overflow} px too wide`);
    await page.close();
  }
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function bench(open, origin) {
  const page = await open(`${origin}/`);
  const text = Array.from({ length: 32767 }, (_, i) => (i % 9 === 8 ? " " : String.fromCharCode(0x61 + (i % 26)))).join("");
  const file = path.join(os.tmpdir(), `lumorra-bench-${process.pid}.txt`);
  fs.writeFileSync(file, text);
  for (const [name, controls, toolArgs] of [["font", {}, []], ["span oklab", { format: "span", blend: "oklab" }, ["--format", "span", "--blend", "oklab"]]]) {
    const pageTimes = [];
    const roundTrips = [];
    const toolTimes = [];
    for (let i = 0; i < 7; ++i) {
      await generateWith(page, { ...controls, txtEnter: text + (i % 2 ? "" : " ") });
      pageTimes.push(await page.evaluate(() => window.lumorraPage.lastMs));
      roundTrips.push(await page.evaluate(() => window.lumorraPage.lastRoundTrip));
      const started = process.hrtime.bigint();
      execFileSync(cli, [...toolArgs, file], { stdio: ["ignore", "ignore", "ignore"] });
      toolTimes.push(Number(process.hrtime.bigint() - started) / 1e6);
    }
    const f = (times) => `${median(times).toFixed(1)} ms (${Math.min(...times).toFixed(1)}-${Math.max(...times).toFixed(1)})`;
    console.log(`Generate 32,767 characters, ${name}: page ${f(pageTimes)} in the worker, ${f(roundTrips)} to the page and back; ` +
      `lumorra-cli ${f(toolTimes)} as a whole process; ratio ${(median(pageTimes) / median(toolTimes)).toFixed(2)}`);
  }
  fs.rmSync(file);
  // Typing into the long text: the longest task the page's thread ran.
  await generateWith(page, { txtEnter: text.slice(0, 32747) });
  const longest = await page.evaluate(async () => {
    const tasks = [];
    const observer = new PerformanceObserver((list) => tasks.push(...list.getEntries().map((e) => e.duration)));
    observer.observe({ type: "longtask" });
    window.lumorraPage.longTasks = tasks;
    return 0;
  });
  void longest;
  await page.focus("#txtEnter");
  await page.keyboard.press("End");
  for (let i = 0; i < 20; ++i) {
    await page.keyboard.type("x");
    await new Promise((resolve) => setTimeout(resolve, 30));
  }
  await page.waitForFunction(() => !window.lumorraPage.busy);
  await new Promise((resolve) => setTimeout(resolve, 500));
  const tasks = await page.evaluate(() => window.lumorraPage.longTasks);
  console.log(`Typing 20 characters into 32,747: ${tasks.length} tasks over 50 ms on the page's thread, longest ${tasks.length ? Math.max(...tasks).toFixed(1) : "none"} ms`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
