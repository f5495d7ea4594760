// SPDX-License-Identifier: MIT
// The page: the window's controls, each turned into the tool's arguments,
// and the tool itself (lumorra.js) run in a worker as the text is typed,
// so that the page writes exactly what lumorra-cli writes.
"use strict";

// One run of the tool in a module made by createLumorra: arguments after
// the program's name, and the text as its FILE (null for none).
function engineOf(module) {
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  const copyIn = (bytes) => {
    const at = module._malloc(bytes.length || 1);
    module.HEAPU8.set(bytes, at);
    return at;
  };
  const bytesAt = (at, size) => module.HEAPU8.slice(at, at + size);
  return {
    run(args, text) {
      const words = encoder.encode(args.map((word) => word + "\0").join(""));
      const input = text === null ? null : encoder.encode(text);
      const wordsAt = copyIn(words);
      const inputAt = input ? copyIn(input) : 0;
      const status = module._lumorra_run(wordsAt, words.length, inputAt, input ? input.length : 0);
      module._free(wordsAt);
      if (inputAt)
        module._free(inputAt);
      const output = bytesAt(module._lumorra_output(), module._lumorra_output_size());
      const notes = decoder.decode(bytesAt(module._lumorra_notes(), module._lumorra_notes_size()));
      return { status, output: decoder.decode(output), bytes: output.length, notes };
    },
    choices() {
      return JSON.parse(module.UTF8ToString(module._lumorra_choices()));
    },
  };
}

// The Preview as a page of its own: HTML formats as the markup itself,
// the others as their reader's 24-bit terminal colour (--preview), in the
// format's look.
function previewPage(look, text) {
  const style = `html{background:${look.background};color:${look.text};font-family:${look.families};` +
    `font-size:${look.size}px;line-height:1.35;overflow-wrap:anywhere;${look.html ? "" : "white-space:pre-wrap;"}}` +
    "body{margin:6px}";
  const head = `<!DOCTYPE html><html><head><meta charset="utf-8"><style>${style}</style></head><body>`;
  if (look.html)
    return head + text;
  const escape = (part) => part.replace(/&/g, "&amp;").replace(/</g, "&lt;");
  const sequence = /\x1b\[([\d;]*)m/g;
  const state = { colour: "", bold: false, italic: false, underline: false, strike: false };
  const parts = [head];
  let at = 0;
  const flush = (end) => {
    if (end <= at)
      return;
    const lines = [state.underline && "underline", state.strike && "line-through"].filter(Boolean);
    const css = (state.colour ? `color:${state.colour};` : "") + (state.bold ? "font-weight:bold;" : "") +
      (state.italic ? "font-style:italic;" : "") + (lines.length ? `text-decoration:${lines.join(" ")};` : "");
    const part = escape(text.slice(at, end));
    parts.push(css ? `<span style="${css}">${part}</span>` : part);
  };
  for (let match; (match = sequence.exec(text));) {
    flush(match.index);
    at = sequence.lastIndex;
    const params = match[1].split(";").map(Number);
    for (let i = 0; i < params.length; ++i) {
      const p = params[i];
      if (p === 0)
        Object.assign(state, { colour: "", bold: false, italic: false, underline: false, strike: false });
      else if (p === 38 && params[i + 1] === 2) {
        state.colour = `rgb(${params[i + 2]},${params[i + 3]},${params[i + 4]})`;
        i += 4;
      } else if (p === 39) state.colour = "";
      else if (p === 1) state.bold = true;
      else if (p === 3) state.italic = true;
      else if (p === 4) state.underline = true;
      else if (p === 9) state.strike = true;
      else if (p === 22) state.bold = false;
      else if (p === 23) state.italic = false;
      else if (p === 24) state.underline = false;
      else if (p === 29) state.strike = false;
    }
  }
  flush(text.length);
  return parts.join("");
}

// The worker: the latest request only, the ones it replaced dropped. With
// the generated text it reads a Preview for formats that are not HTML.
function workerMain() {
  let engine = null;
  let latest = null;
  let scheduled = false;
  const work = () => {
    scheduled = false;
    if (!engine || !latest)
      return;
    const job = latest;
    latest = null;
    const started = performance.now();
    const result = engine.run(job.args, job.text);
    result.ms = performance.now() - started;
    result.id = job.id;
    if (result.status === 0)
      result.preview = previewPage(job.look, job.previewArgs ? engine.run(job.previewArgs, result.output).output : result.output);
    postMessage(result);
  };
  onmessage = (event) => {
    latest = event.data;
    if (!scheduled) {
      scheduled = true;
      setTimeout(work);
    }
  };
  createLumorra().then((module) => {
    engine = engineOf(module);
    work();
  });
}

const $ = (id) => document.getElementById(id);

// The switches and styles, as [element id, the tool's option], from the
// engine's rows once it has loaded; every choice the share link holds, in
// its order.
let kSwitches = [];
let kShared = [];
// Choices the link holds only when changed, with their starting values, so
// that a link made before they were offered still opens.
let kSharedIfSet = {};

const page = {
  engine: null,
  choices: null,
  worker: null,
  requested: 0,
  output: "HTML Code Will Appear Here\r\n", // the exact text of the output box, CR LF and all
  lastMs: 0,
  busy: false,
};
window.lumorraPage = page;

// What went wrong, until the next run succeeds; a share link's problem has
// a box of its own, which a run does not clear.
function showMessage(text, box = $("message")) {
  box.textContent = text;
  box.hidden = !text;
}

// The tool's notes without its name: a failure's message.
function failureOf(notes) {
  return notes.split("\n").filter((line) => line.startsWith("lumorra-cli: "))
    .map((line) => line.slice("lumorra-cli: ".length)).join(" ");
}

// The chosen format's row; a profile writes the template format, in its look.
function formatEntry() {
  if ($("profile").value)
    return page.choices.template;
  return page.choices.format.find((entry) => entry.name === $("format").value);
}

// The format's own words for the tool: a profile stands in for --format.
function formatArgs() {
  if ($("profile").value)
    return ["--profile", $("profile").value];
  return $("format").value !== page.choices.format[0].name ? ["--format", $("format").value] : [];
}

function previewArgs() {
  return $("profile").value ? ["--preview", "--profile", $("profile").value] : ["--preview", "--format", $("format").value];
}

// A profile takes the format's place, and only a format with a palette
// takes the ANSI colours: the others stand greyed, as in the window's menu.
function followFormat() {
  $("format").disabled = Boolean($("profile").value);
  $("colors").disabled = !formatEntry().palette;
}

// The tool's arguments for the controls as they stand.
function colourArgs(method) {
  const args = [];
  if (method)
    args.push("--method", method);
  const stops = $("stops").value.trim();
  if ($("preset").value)
    args.push("--preset", $("preset").value);
  else if (stops)
    args.push("--stops", stops);
  else
    args.push("--start", $("txtStart").value.toUpperCase(), "--end", $("txtEnd").value.toUpperCase());
  if ($("blend").value !== page.choices.blend[0])
    args.push("--blend", $("blend").value);
  if ($("lines").value !== page.choices.lines[0])
    args.push("--lines", $("lines").value);
  return args;
}

function writeArgs() {
  const args = formatArgs();
  if (!$("colors").disabled && $("colors").value !== page.choices.palette[0].name)
    args.push("--colors", $("colors").value);
  for (const [id, option] of kSwitches) {
    if ($(id).checked)
      args.push(option);
  }
  return args;
}

function generateArgs() {
  const method = $("listMethod").value;
  const args = colourArgs(method);
  if (method === "Middle Fade")
    args.push("--percent", $("txtPercent").value);
  return [...args, ...writeArgs(), "--stats"];
}
page.generateArgs = generateArgs;

// The output box in pieces of its own, each laid out only when in sight.
const kOutputPiece = 8192;
function setOutput(text) {
  page.output = text;
  const pieces = [];
  for (let at = 0; at < text.length;) {
    let end = Math.min(text.length, at + kOutputPiece);
    // A surrogate pair stays whole.
    if (end < text.length && /[\uD800-\uDBFF]/.test(text[end - 1]))
      ++end;
    const piece = document.createElement("div");
    piece.textContent = text.slice(at, end);
    pieces.push(piece);
    at = end;
  }
  $("txtBox").replaceChildren(...pieces);
}

// The meter from the tool's --stats line.
function showMeter(notes) {
  const stats = /(\d+) characters in, (\d+) characters out, (\d+) tags/.exec(notes);
  if (!stats) {
    $("meter").textContent = "";
    return;
  }
  const english = (n) => Number(n).toLocaleString("en-US");
  const out = Number(stats[2]);
  const room = (limit) => out > limit ? `${english(out - limit)} over` : `${english(limit - out)} left`;
  const tags = Number(stats[3]);
  const sequences = formatEntry().sequences;
  const changes = sequences ? (tags === 1 ? "colour change" : "colour changes") : (tags === 1 ? "tag" : "tags");
  $("meter").textContent = [`Output ${english(out)} ${out === 1 ? "character" : "characters"}`,
    `text ${english(stats[1])}`, `${english(tags)} ${changes}`,
    `forum post (${english(page.choices.forumPost)}): ${room(page.choices.forumPost)}`,
    `chat line (${english(page.choices.chatLine)}): ${room(page.choices.chatLine)}`].join(" \u00B7 ");
}

// Markup as the browser shows it, in a shadow root of its own, without
// what could load, run or navigate.
function markupFragment(markup) {
  const doc = new DOMParser().parseFromString(markup, "text/html");
  for (const node of doc.querySelectorAll("script, meta, base, link, iframe, frame, object, embed, img, video, audio, source, form, input, button, textarea, select"))
    node.remove();
  for (const node of doc.querySelectorAll("*")) {
    for (const attribute of [...node.attributes]) {
      if (/^on|^(src|href|srcset|action|formaction|background|poster)$/i.test(attribute.name))
        node.removeAttribute(attribute.name);
    }
  }
  return doc;
}

// The Preview's page goes into a sandboxed frame, which runs nothing and,
// under the page's policy, loads nothing. It is written to the frame's
// parser a piece at a time, each in a task of its own, so that a long
// output never holds the page: the parser keeps its place between pieces.
const kPreviewPiece = 8192;
let previewJob = 0;
function showPreview(html) {
  const job = ++previewJob;
  const doc = $("preview").contentDocument;
  doc.open();
  let at = 0;
  const write = () => {
    if (job !== previewJob)
      return;
    const end = Math.min(html.length, at + kPreviewPiece);
    doc.write(html.slice(at, end));
    at = end;
    if (at < html.length)
      setTimeout(write);
    else
      doc.close();
  };
  write();
}

function generate() {
  const method = $("listMethod").value;
  const text = $("txtEnter").value;
  followFormat();
  if (!page.worker)
    return;
  showFit("");
  if (!method || text === "") {
    // As the window does: no method writes the text bare, and an empty text nothing.
    setOutput(text);
    showPreview(previewPage({ ...formatEntry(), html: true }, ""));
    return;
  }
  const id = ++page.requested;
  page.busy = true;
  page.sentAt = performance.now();
  page.worker.postMessage({ id, args: generateArgs(), text, previewArgs: formatEntry().html ? null : previewArgs(), look: formatEntry() });
}

function received(result) {
  if (result.id !== page.requested)
    return;
  page.busy = false;
  page.lastMs = result.ms;
  page.lastRoundTrip = performance.now() - page.sentAt;
  if (result.status !== 0) {
    showMessage(failureOf(result.notes));
  } else {
    showMessage("");
    setOutput(result.output);
    showPreview(result.preview);
    showMeter(result.notes);
  }
  document.dispatchEvent(new CustomEvent("lumorra-generated", { detail: result.status }));
}

function showFit(note) {
  $("fitNote").textContent = note;
  $("fitNote").hidden = !note;
}

function sample() {
  const result = page.engine.run(["--sample", ...colourArgs($("listMethod").value)], null);
  if (result.status !== 0) {
    showMessage(failureOf(result.notes));
    return;
  }
  showMessage("");
  result.output.trim().split("\n").forEach((code, i) => {
    const swatch = $(`sam${i + 1}`);
    swatch.style.background = code;
    swatch.title = code;
    swatch.setAttribute("aria-description", code);
  });
}

// Coloured text in the input box, read in whatever format holds it and
// written in the chosen one. On the page's own thread: FONT and span are
// read by the document's parser.
function convert() {
  followFormat();
  const result = page.engine.run(["--from", "auto", ...writeArgs(), "--stats"], $("txtEnter").value);
  if (result.status !== 0) {
    showMessage(failureOf(result.notes).replace(/^the text /, "The pasted text "));
    return;
  }
  showWritten(result);
}

// A run on the page's thread shown: the output, its Preview and the meter.
function showWritten(result) {
  showMessage("");
  setOutput(result.output);
  const entry = formatEntry();
  showPreview(previewPage(entry, entry.html ? result.output
    : page.engine.run(previewArgs(), result.output).output));
  showMeter(result.notes);
}

// Fit: the same run with the tool's --max-length at a nickname's length,
// and what it chose under the meter; when nothing fits, the output stays
// and the note gives the shortest. On the page's thread, as Convert: each
// candidate is read back as its reader shows it, and FONT and span are
// read by the document's parser, which a worker has not. Long markup
// takes seconds, so the note says so first and the run waits a task for
// it to be shown.
function fit() {
  followFormat();
  if (!$("listMethod").value || $("txtEnter").value === "" || page.fitting)
    return;
  // A generation still under way would put back the unfitted output, and
  // one asked for while Fit waits makes it moot.
  const id = ++page.requested;
  page.busy = false;
  page.fitting = true;
  const args = [...generateArgs(), "--max-length", String(page.choices.nickname)];
  const text = $("txtEnter").value;
  showFit(`Fitting into ${page.choices.nickname.toLocaleString("en-US")} characters\u2026`);
  $("fitNote").setAttribute("aria-busy", "true");
  setTimeout(() => {
    page.fitting = false;
    $("fitNote").removeAttribute("aria-busy");
    if (id !== page.requested)
      return;
    const result = page.engine.run(args, text);
    showFit(failureOf(result.notes));
    if (result.status === 0)
      showWritten(result);
    document.dispatchEvent(new CustomEvent("lumorra-generated", { detail: result.status }));
  }, 50);
}

// FONT and span markup read back as the browser lays it out, for the
// engine's --from: the text of each rendered text node with its computed
// colour and styles.
globalThis.lumorraReadMarkup = (markup, defaultRgb) => {
  const host = document.createElement("div");
  host.style.cssText = "position:absolute;left:-99999px;top:0;width:800px";
  document.body.append(host);
  const root = host.attachShadow({ mode: "open" });
  const hex = (defaultRgb >>> 0).toString(16).padStart(6, "0");
  const style = document.createElement("style");
  style.textContent = `:host{all:initial;display:block;color:#${hex};font:16px serif}a:any-link{color:#0000ee}`;
  root.append(style);
  const doc = markupFragment(markup);
  const shown = document.createElement("div");
  shown.append(...doc.body.childNodes);
  root.append(shown);
  const runs = [];
  let colorTags = 0;
  for (const element of shown.querySelectorAll("font[color], [style*=color]"))
    colorTags += element.getClientRects().length ? 1 : 0;
  const rgbOf = (css) => {
    const m = /rgba?\((\d+),\s*(\d+),\s*(\d+)/.exec(css);
    return m ? (Number(m[1]) << 16) | (Number(m[2]) << 8) | Number(m[3]) : defaultRgb;
  };
  const append = (text, rgb, styles) => {
    const last = runs[runs.length - 1];
    if (last && last.rgb === rgb && last.styles === styles)
      last.text += text;
    else if (text)
      runs.push({ text, rgb, styles });
  };
  // Rendered text comes from a selection over each text node, which gives
  // it as laid out: white space collapsed, hidden text left out.
  const walker = document.createTreeWalker(shown, NodeFilter.SHOW_TEXT);
  const selection = document.getSelection();
  const range = document.createRange();
  for (let node; (node = walker.nextNode());) {
    const element = node.parentElement;
    if (!element.getClientRects().length)
      continue;
    range.selectNodeContents(node);
    selection.removeAllRanges();
    selection.addRange(range);
    const text = selection.toString();
    const computed = getComputedStyle(element);
    let decorations = "";
    for (let e = element; e && e !== shown.parentNode; e = e.parentElement)
      decorations += " " + getComputedStyle(e).textDecorationLine;
    const styles = (Number(computed.fontWeight) >= 600 ? 1 : 0) |
      (computed.fontStyle === "italic" ? 2 : 0) |
      (/underline/.test(decorations) ? 4 : 0) | (/line-through/.test(decorations) ? 8 : 0);
    append(text, rgbOf(computed.color), styles);
  }
  selection.removeAllRanges();
  host.remove();
  return { runs, colorTags };
};

// The percentage box as the window keeps it: a whole number from 1 to 99,
// halves to the even number, and the slider in step.
function settlePercent() {
  const box = $("txtPercent");
  if (box.value === "")
    box.value = "50";
  let number = Number(box.value.trim());
  if (!Number.isFinite(number))
    number = 50;
  const floor = Math.floor(number);
  const rounded = number - floor === 0.5 ? (floor % 2 === 0 ? floor : floor + 1) : Math.round(number);
  const settled = String(Math.min(99, Math.max(1, rounded)));
  if (box.value !== settled)
    box.value = settled;
  $("percentBar").value = settled;
}

function methodChosen() {
  const method = $("listMethod").value;
  if (page.choices.description[method])
    $("LabDesc").textContent = page.choices.description[method];
  $("percentControls").hidden = method !== "Middle Fade";
}

// The share link: every choice and the text in the fragment, with a
// checksum that tells a link cut short or altered.
function checksum(text) {
  let sum = 0x811c9dc5;
  for (const byte of new TextEncoder().encode(text))
    sum = Math.imul(sum ^ byte, 0x01000193) >>> 0;
  return sum.toString(16).padStart(8, "0");
}

function shareLink() {
  const fields = new URLSearchParams();
  for (const id of kShared) {
    const control = $(id);
    fields.set(id, control.type === "checkbox" ? (control.checked ? "1" : "0") : control.value);
  }
  for (const [id, start] of Object.entries(kSharedIfSet)) {
    if ($(id).value !== start)
      fields.set(id, $(id).value);
  }
  fields.set("txtEnter", $("txtEnter").value);
  const body = fields.toString();
  return `${location.href.split("#")[0]}#${body}&sum=${checksum(body)}`;
}
page.shareLink = shareLink;

function restoreLink() {
  const hash = location.hash.slice(1);
  const linkMessage = $("linkMessage");
  showMessage("", linkMessage);
  if (!hash)
    return;
  const bad = "This share link is cut short or altered, so it was not used; ask for the whole link again.";
  const cut = hash.lastIndexOf("&sum=");
  let fields;
  try {
    if (cut < 0 || checksum(hash.slice(0, cut)) !== hash.slice(cut + 5))
      throw new Error();
    fields = new URLSearchParams(hash.slice(0, cut));
  } catch {
    showMessage(bad, linkMessage);
    return;
  }
  const values = {};
  for (const id of [...kShared, "txtEnter"]) {
    if (!fields.has(id)) {
      showMessage(bad, linkMessage);
      return;
    }
    values[id] = fields.get(id);
  }
  for (const id of kShared) {
    const control = $(id);
    if (control.type === "checkbox") {
      control.checked = values[id] === "1";
    } else if (control.tagName === "SELECT") {
      if (![...control.options].some((option) => option.value === values[id])) {
        showMessage(bad, linkMessage);
        return;
      }
      control.value = values[id];
    } else if (control.type === "color") {
      if (!/^#[0-9a-f]{6}$/i.test(values[id])) {
        showMessage(bad, linkMessage);
        return;
      }
      control.value = values[id].toLowerCase();
    } else {
      control.value = values[id];
    }
  }
  for (const [id, start] of Object.entries(kSharedIfSet)) {
    const value = fields.has(id) ? fields.get(id) : start;
    if (![...$(id).options].some((option) => option.value === value)) {
      showMessage(bad, linkMessage);
      return;
    }
    $(id).value = value;
  }
  $("txtEnter").value = values.txtEnter;
  settlePercent();
  methodChosen();
  followFormat();
}

async function copyText(text) {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    return false;
  }
}

function fillChoices() {
  const fill = (id, words) => {
    for (const word of words)
      $(id).append(new Option(word, word));
  };
  for (const entry of page.choices.switches) {
    const label = document.createElement("label");
    const box = document.createElement("input");
    box.type = "checkbox";
    box.id = entry.id;
    label.title = entry.tip;
    label.append(box, ` ${entry.caption}`);
    $(entry.style ? "styles" : "characters").append(label);
  }
  kSwitches = page.choices.switches.map((entry) => [entry.id, entry.option]);
  kShared = ["listMethod", "txtStart", "txtEnd", "txtPercent", "format", "blend", "lines", "preset",
    "stops", ...kSwitches.map(([id]) => id)];
  fill("listMethod", page.choices.method);
  fill("format", page.choices.format.map((entry) => entry.name));
  fill("blend", page.choices.blend);
  fill("lines", page.choices.lines);
  fill("preset", page.choices.preset);
  for (const entry of page.choices.format)
    [...$("format").options].find((option) => option.value === entry.name).title = entry.help;
  for (const entry of page.choices.profile) {
    const option = new Option(`${entry.name}  ${entry.example}`, entry.name);
    option.title = entry.help;
    $("profile").append(option);
  }
  for (const entry of page.choices.palette) {
    const option = new Option(entry.caption, entry.name);
    option.title = entry.tip;
    $("colors").append(option);
  }
  kSharedIfSet = { profile: "", colors: page.choices.palette[0].name };
  const fit = $("cmdFit");
  const length = page.choices.nickname.toLocaleString("en-US");
  fit.textContent = `Fit to ${length}`;
  fit.title = page.choices.tips.fit.replace("%1", length);
  $("profile").title = page.choices.tips.profile;
  $("colors").title = page.choices.tips.colors;
  fit.hidden = false;
  followFormat();
  $("listMethod").value = page.choices.method[0];
  for (let i = 1; i <= 8; ++i) {
    const swatch = document.createElement("div");
    swatch.id = `sam${i}`;
    swatch.setAttribute("role", "img");
    swatch.setAttribute("aria-label", `Sample ${i}`);
    $("samples").append(swatch);
  }
}

function connect() {
  const again = () => generate();
  $("txtEnter").addEventListener("input", again);
  for (const id of ["txtStart", "txtEnd", "format", "profile", "colors", "blend", "lines", "preset", "stops", ...kSwitches.map(([s]) => s)])
    $(id).addEventListener("input", again);
  $("cmdFit").addEventListener("click", fit);
  $("listMethod").addEventListener("change", () => {
    methodChosen();
    again();
  });
  $("percentBar").addEventListener("input", () => {
    $("txtPercent").value = $("percentBar").value;
    again();
  });
  $("txtPercent").addEventListener("input", () => {
    settlePercent();
    again();
  });
  $("cmdGenerate").addEventListener("click", again);
  $("cmdSample").addEventListener("click", sample);
  $("cmdConvert").addEventListener("click", convert);
  $("cmdClear").addEventListener("click", () => {
    setOutput("");
    $("txtEnter").value = "";
    showPreview(previewPage(formatEntry(), ""));
    $("meter").textContent = "";
    showFit("");
  });
  $("cmdCopy").addEventListener("click", async () => {
    if (!(await copyText(page.output)))
      showMessage("The browser did not allow copying; select the output and copy it with Ctrl+C.");
  });
  $("cmdPaste").addEventListener("click", async () => {
    try {
      $("txtEnter").value = await navigator.clipboard.readText();
      again();
    } catch {
      showMessage("The browser did not allow reading the clipboard; paste into the text box with Ctrl+V.");
    }
  });
  $("cmdShare").addEventListener("click", async () => {
    const link = shareLink();
    history.replaceState(null, "", link);
    if (!(await copyText(link)))
      showMessage("The link is in the address bar; the browser did not allow copying it.");
  });
  window.addEventListener("hashchange", () => {
    restoreLink();
    again();
  });
}

createLumorra().then((module) => {
  page.engine = engineOf(module);
  page.choices = page.engine.choices();
  fillChoices();
  setOutput(page.output);
  restoreLink();
  methodChosen();
  const source = `var _scriptDir;\nvar createLumorra = ${createLumorra};\n${engineOf}\n${previewPage}\n(${workerMain})();\n`;
  page.worker = new Worker(URL.createObjectURL(new Blob([source], { type: "text/javascript" })));
  page.worker.onmessage = (event) => received(event.data);
  connect();
  generate();
  document.documentElement.dataset.ready = "1";
});
