// The VS Code support of Ardel, run through the highlighter VS Code itself uses
// (vscode-textmate with the Oniguruma regular expressions of vscode-oniguruma):
//  - the sample source gets the scopes of expected.txt, character by character;
//  - every example source, all of which compile, has no "invalid" scope anywhere;
//  - the extension's problem matchers read the compiler's --diagnostics=gnu lines.
// Usage: node textmate_test.js NODE_MODULES EXTENSION_DIR SAMPLE EXPECTED [--diagnostics FILE]
//        [EXAMPLE...]
'use strict';
const fs = require('fs');
const path = require('path');

const [modules, extensionDir, samplePath, expectedPath, ...rest] = process.argv.slice(2);
const vsctm = require(path.join(modules, 'vscode-textmate'));
const oniguruma = require(path.join(modules, 'vscode-oniguruma'));

let passed = 0;
let failed = 0;
function check(ok, what) {
    if (ok) passed++;
    else {
        failed++;
        console.log('FAIL: ' + what);
    }
}

// Sources are bytes; latin1 keeps one character per byte, so columns are byte columns.
function readLines(file) {
    return fs.readFileSync(file, 'latin1').split(/\r\n|\r|\n/);
}

async function loadGrammar() {
    const wasm = fs.readFileSync(path.join(modules, 'vscode-oniguruma', 'release', 'onig.wasm'));
    await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
    const manifest = JSON.parse(fs.readFileSync(path.join(extensionDir, 'package.json'), 'utf8'));
    const entry = manifest.contributes.grammars.find((g) => g.language === 'ardel');
    const grammarPath = path.join(extensionDir, entry.path);
    const registry = new vsctm.Registry({
        onigLib: Promise.resolve({
            createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
            createOnigString: (s) => new oniguruma.OnigString(s),
        }),
        loadGrammar: async (scopeName) =>
            scopeName === entry.scopeName
                ? vsctm.parseRawGrammar(fs.readFileSync(grammarPath, 'utf8'), grammarPath)
                : null,
    });
    return registry.loadGrammar(entry.scopeName);
}

// The innermost scope of every character of every line.
function scopesOf(grammar, lines) {
    let stack = vsctm.INITIAL;
    return lines.map((line) => {
        const r = grammar.tokenizeLine(line, stack);
        stack = r.ruleStack;
        const scopes = new Array(line.length);
        for (const t of r.tokens)
            for (let i = t.startIndex; i < Math.min(t.endIndex, line.length); i++) scopes[i] = t.scopes[t.scopes.length - 1];
        return scopes;
    });
}

function checkSample(grammar) {
    const lines = readLines(samplePath);
    const scopes = scopesOf(grammar, lines);
    for (const row of fs.readFileSync(expectedPath, 'utf8').split('\n')) {
        if (row === '' || row.startsWith('#')) continue;
        const [lineNo, text, , scope] = row.split('\t');
        const line = lines[Number(lineNo) - 1] || '';
        const at = line.indexOf(text);
        if (at < 0) {
            check(false, `sample line ${lineNo} has no '${text}'`);
            continue;
        }
        const got = scopes[Number(lineNo) - 1].slice(at, at + text.length);
        const wrong = got.findIndex((s) => s !== scope);
        check(wrong < 0, `sample line ${lineNo} '${text}': expected ${scope}, ` +
            `got ${got[wrong]} at column ${at + wrong + 1}`);
    }
}

function checkExample(grammar, file) {
    const lines = readLines(file);
    const scopes = scopesOf(grammar, lines);
    let bad = '';
    scopes.forEach((line, i) => {
        const c = line.findIndex((s) => s.startsWith('invalid'));
        if (c >= 0 && !bad) bad = `line ${i + 1} column ${c + 1} is ${line[c]}: ${lines[i]}`;
    });
    check(!bad, `${path.basename(file)}: ${bad}`);
}

// The severity VS Code gives a problem: the captured word where it knows it, else the
// matcher's own severity, else error.
function severityOf(captured, fallback) {
    const v = (captured || '').toLowerCase();
    if (v === 'error' || v === 'e') return 'error';
    if (v === 'warning' || v === 'warn' || v === 'w') return 'warning';
    if (v === 'info' || v === 'information' || v === 'i') return 'info';
    if (v === 'hint') return 'hint';
    return fallback || 'error';
}

// A matcher reads a line as VS Code does: its regexp (a JavaScript one, as in VS Code),
// then the groups its pattern names.
function readProblem(matcher, line) {
    const m = new RegExp(matcher.pattern.regexp).exec(line);
    if (!m) return null;
    const p = {};
    for (const key of ['file', 'line', 'column', 'severity', 'message', 'code'])
        if (matcher.pattern[key] !== undefined) p[key] = m[matcher.pattern[key]];
    p.severity = severityOf(p.severity, matcher.severity);
    return p;
}

function readWithAll(matchers, line) {
    for (const m of matchers) {
        const p = readProblem(m, line);
        if (p) return p;
    }
    return null;
}

// Lines of the gnu form with what a user must see in VS Code's problems panel.
function checkProblemMatchers() {
    const manifest = JSON.parse(fs.readFileSync(path.join(extensionDir, 'package.json'), 'utf8'));
    const matchers = manifest.contributes.problemMatchers;
    const cases = [
        ['e.s:3:9: fatal error: Undefined symbol \'y\' encountered [2335]',
            { file: 'e.s', line: '3', column: '9', severity: 'error', message: 'Undefined symbol \'y\' encountered', code: '2335' }],
        ['sub/dir/x.ui:12:1: error: \'(\' expected [2336]',
            { file: 'sub/dir/x.ui', line: '12', column: '1', severity: 'error', message: '\'(\' expected', code: '2336' }],
        ['a b.s:7:14: warning: String truncated [1105]',
            { file: 'a b.s', line: '7', column: '14', severity: 'warning', message: 'String truncated', code: '1105' }],
        ['lib.inc:2:5: note: \'x\' declared but never used [0001]',
            { file: 'lib.inc', line: '2', column: '5', severity: 'info', message: '\'x\' declared but never used', code: '0001' }],
        ['ardc32: fatal error: Error opening file \'x.s\' [2305]', null],
        ['File: e.s', null],
        ['Compiling...', null],
    ];
    const canonical = (o) => JSON.stringify(o && Object.fromEntries(Object.entries(o).sort()));
    for (const [line, want] of cases) {
        const got = readWithAll(matchers, line);
        check(canonical(got) === canonical(want),
            `problem matcher on '${line}': expected ${JSON.stringify(want)}, got ${JSON.stringify(got)}`);
    }
    return matchers;
}

// The compiler's own --diagnostics=gnu output: each line a problem (lines at no position
// aside), and every one read with the file, line and column the line names.
function checkDiagnostics(matchers, file) {
    const lines = fs.readFileSync(file, 'latin1').split('\n').filter((l) => l !== '');
    check(lines.length > 0, `${file} holds no diagnostics`);
    for (const line of lines) {
        const got = readWithAll(matchers, line);
        const at = /^([^:]+):(\d+):(\d+): (note|warning|error|fatal error): (.*) \[(\d{4})\]$/.exec(line);
        const ok = at ? got !== null && got.file === at[1] && got.line === at[2] && got.column === at[3] &&
                        got.code === at[6] && got.message === at[5] && got.severity === severityOf(at[4] === 'note' ? 'info' : at[4])
                      : got === null;
        check(ok, `problem matcher on the compiler's line '${line}': ${JSON.stringify(got)}`);
    }
}

(async () => {
    const grammar = await loadGrammar();
    checkSample(grammar);
    const matchers = checkProblemMatchers();
    for (let i = 0; i < rest.length; i++) {
        if (rest[i] === '--diagnostics') checkDiagnostics(matchers, rest[++i]);
        else checkExample(grammar, rest[i]);
    }
    console.log(`textmate: ${passed} passed, ${failed} failed`);
    process.exitCode = failed ? 1 : 0;
})().catch((e) => {
    console.log('FAIL: ' + (e && e.stack ? e.stack : e));
    process.exitCode = 1;
});
