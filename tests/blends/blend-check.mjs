// SPDX-License-Identifier: MIT
// lumorra-cli's blends, stops and grapheme clusters against references it
// does not share code with: colorjs.io (by the CSS Color editors) mixes and
// gamut-maps every colour, Node's Intl.Segmenter splits the texts.
//
//   node blend-check.mjs LUMORRA_CLI NODE_MODULES ENGINE_ICU_VERSION
import { spawnSync } from "node:child_process";
import { pathToFileURL } from "node:url";

const [cli, modules, engineIcu] = process.argv.slice(2);
const { default: Color } = await import(
    pathToFileURL(`${modules}/colorjs.io/dist/color.js`).href);

let failures = 0;
let checked = 0;
function fail(message) {
    failures++;
    if (failures <= 30) console.error(`FAIL ${message}`);
}

function run(args, input) {
    const result = spawnSync(cli, args, { input, encoding: "utf8" });
    if (result.status !== 0) {
        fail(`lumorra-cli ${args.join(" ")} exited ${result.status}: ${result.stderr}`);
        return "";
    }
    return result.stdout;
}

const unescape = (text) =>
    text.replaceAll("&lt;", "<").replaceAll("&gt;", ">").replaceAll("&amp;", "&");

// The characters and colours of span output, one span per character.
function spans(markup) {
    const out = [];
    const pattern = /<span style="color:#([0-9a-f]{6})">([\s\S]*?)<\/span>/g;
    for (const match of markup.matchAll(pattern)) {
        const rgb = parseInt(match[1], 16);
        out.push({ text: unescape(match[2]), rgb: [rgb >> 16, (rgb >> 8) & 255, rgb & 255] });
    }
    return out;
}

const spaceOf = { linear: "srgb-linear", oklab: "oklab", oklch: "oklch" };

// The colour a fraction t of the way from a to b in the blend's space,
// brought into sRGB by CSS Color 4's gamut mapping, in eight bits.
function reference(a, b, t, blend) {
    const mixed = Color.mix(a, b, t, { space: spaceOf[blend], outputSpace: "srgb", hue: "shorter" });
    const mapped = mixed.toGamut({ space: "srgb", method: "css" });
    return mapped.coords.map((c) => Math.round(Math.min(1, Math.max(0, c)) * 255));
}

function compare(what, got, expected, tolerance) {
    checked++;
    const off = Math.max(...got.map((g, i) => Math.abs(g - expected[i])));
    if (off > tolerance) fail(`${what}: got ${got}, colorjs.io ${expected} (off by ${off})`);
}

// Pairs with black, white, greys, complementary hues and pairs whose
// midpoints in OKLab and OKLCh lie outside sRGB.
const pairs = [
    ["#000000", "#FFFFFF"], ["#FFFFFF", "#0000FF"], ["#0000FF", "#FFFF00"],
    ["#FF0000", "#00FFFF"], ["#FF00FF", "#00FF00"], ["#000000", "#FF0000"],
    ["#808080", "#FF8000"], ["#FF0000", "#0000FF"], ["#00FF00", "#FF00FF"],
    ["#FFFF00", "#8000FF"], ["#00FFFF", "#FF0080"], ["#123456", "#FEDCBA"],
    ["#FFFFFF", "#000000"], ["#00FF00", "#0000FF"],
];
const text = "Lumorra fades!";
const n = [...text].length;

for (const blend of ["linear", "oklab", "oklch"]) {
    const tolerance = blend === "oklch" ? 2 : 1;
    for (const [a, b] of pairs) {
        const base = ["--format", "span", "--blend", blend, "--start", a, "--end", b];
        // Original Fade: character k at k/n.
        spans(run(base, text)).forEach((c, k) =>
            compare(`${blend} ${a}-${b} Original ${k}`, c.rgb, reference(a, b, k / n, blend),
                tolerance));
        // Middle Fade at 30: k/head out, k/(n - head) back.
        const head = Math.round((30 * n) / 100);
        spans(run([...base, "--method", "Middle Fade", "--percent", "30"], text)).forEach((c, k) => {
            const expected = k < head ? reference(a, b, k / head, blend)
                : reference(b, a, (k - head) / (n - head), blend);
            compare(`${blend} ${a}-${b} Middle ${k}`, c.rgb, expected, tolerance);
        });
        // The samples stand at 1/8 to 8/8.
        run(["--sample", "--blend", blend, "--start", a, "--end", b], "").trim().split("\n")
            .forEach((line, k) => {
                const rgb = parseInt(line.slice(1), 16);
                compare(`${blend} ${a}-${b} sample ${k}`, [rgb >> 16, (rgb >> 8) & 255, rgb & 255],
                    reference(a, b, (k + 1) / 8, blend), tolerance);
            });
    }
    // Stops: between stop A at a and B at b, (k - a n) / ((b - a) n).
    const stops = [["#FF0000", 0], ["#00FF00", 0.3], ["#0000FF", 0.3], ["#FFFFFF", 1]];
    spans(run(["--format", "span", "--blend", blend, "--stops", "#FF0000,#00FF00@30,#0000FF@30,#FFFFFF"],
        text)).forEach((c, k) => {
        let i = 0;
        for (let j = 0; j < stops.length; j++) if (stops[j][1] * n <= k) i = j;
        const [[a, pa], [b, pb]] = [stops[i], stops[i + 1]];
        compare(`${blend} stops ${k}`, c.rgb, reference(a, b, (k - pa * n) / ((pb - pa) * n), blend),
            tolerance);
    });
}

// Grapheme clusters: one span per cluster, each whole.
const family = "\u{1F468}\u200D\u{1F469}\u200D\u{1F467}\u200D\u{1F466}";
const texts = [
    { name: "ZWJ family", text: `We ${family} & <friends>` },
    { name: "skin tones", text: "\u{1F44D}\u{1F3FD}\u{1F44B}\u{1F3FF} ok" },
    { name: "flags", text: "\u{1F1EB}\u{1F1F7}\u{1F1E9}\u{1F1EA}\u{1F1EF}" },
    { name: "keycaps", text: "1\uFE0F\u20E3#\uFE0F\u20E3*\uFE0F\u20E3" },
    { name: "combining marks", text: "e\u0301\u0323 Zalgo\u0300\u0301\u0302 n\u0303" },
    { name: "Hangul jamo", text: "\u1100\u1161\u11A8\u1102\u1165 \uD55C\uAE00" },
    { name: "Devanagari", text: "\u0928\u092E\u0938\u094D\u0924\u0947 \u0915\u094D\u0937\u093F", conjuncts: true },
    { name: "Thai", text: "\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22 \u0E19\u0E33\u0E49" },
    { name: "CR LF", text: "one\r\ntwo\r\n\r\n" },
];
const segmenter = new Intl.Segmenter("en", { granularity: "grapheme" });
const nodeIcu = process.versions.icu.split(".")[0];
for (const { name, text: sample, conjuncts } of texts) {
    const expected = [...segmenter.segment(sample)].map((s) => s.segment);
    const got = spans(run(["--format", "span", "--graphemes"], sample)).map((c) => c.text);
    checked++;
    if (JSON.stringify(got) === JSON.stringify(expected)) continue;
    // Unicode 15.1 changed how Indic conjuncts break; two ICUs of
    // different ages may rightly answer differently.
    if (conjuncts && nodeIcu !== engineIcu.split(".")[0]) {
        console.log(`skipped ${name}: Node's ICU ${process.versions.icu} and the engine's ` +
            `${engineIcu} follow different Unicode versions`);
        continue;
    }
    fail(`${name}: got ${JSON.stringify(got)}, Intl.Segmenter ${JSON.stringify(expected)}`);
}
// Counted once in every length: --stats counts clusters.
{
    const result = spawnSync(cli, ["--graphemes", "--stats", "--format", "ansi"], {
        input: family + family, encoding: "utf8" });
    checked++;
    if (!result.stderr.startsWith("2 characters in,")) fail(`stats: ${result.stderr}`);
}

console.log(`${checked} checks, ${failures} failed`);
process.exit(failures ? 1 : 0);
