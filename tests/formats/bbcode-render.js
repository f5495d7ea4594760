// Renders BBCode posts as a forum does: the post HTML-escaped first, then
// turned into HTML by @bbob/html with @bbob/preset-html5. Reads a JSON list
// of posts on standard input and writes a JSON list of HTML.
const render = require('@bbob/html').default;
const preset = require('@bbob/preset-html5');

const escape = (text) =>
    text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

let input = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', (chunk) => (input += chunk));
process.stdin.on('end', () => {
    const posts = JSON.parse(input);
    const options = (preset.default || preset)();
    process.stdout.write(JSON.stringify(posts.map((post) => render(escape(post), options))));
});
