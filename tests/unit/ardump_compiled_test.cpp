// ardump on what the real compiler writes: sources compiled by the built ardc32 in a scratch
// folder (with -v, -m or neither) and listed by the built ardump. Names on calls, menus,
// globals and locals; source lines beside the code; the map file; the decoded debugger
// information; no statement of an example listed as data; the JSON form checked against
// docs/ardump.schema.json by a small validator here and against the text form; damaged
// debugger blocks and map files refused with a message, never read past their end.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cctype>
#include <cstring>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "reader/listing.h"
#include "program_run.h"
#include "reader/reader.h"

namespace {

const std::string kTests = ARDC_TEST_DATA;                 // the tests folder of the checkout
const std::string kFixtures = kTests + "/ardump";

// ---- Running the programs ----

ProgramRun ardump(const std::string& args) { return program_run(program_path("ardump") + " " + args); }

// Compiles `source` in the current folder with `options`; the run must succeed.
void compile(const std::string& options, const std::string& source) {
    ProgramRun r = program_run("TZ=UTC0 " + program_path("ardc32") + " -q " + options + " " + source);
    ASSERT_LE(r.status, 1) << r.out << r.err;
}

void copy_file(const std::string& from, const std::string& to) { ScratchDir::write(to, ScratchDir::read(from)); }

#define NEED_PROGRAMS()                                      \
    if (!program_built("ardc32") || !program_built("ardump")) \
        GTEST_SKIP() << "no ardc32 and ardump in " << program_build_dir()

// The code image part of a text listing: from after "Code image:" to the next section.
std::vector<std::string> code_lines(const std::string& listing) {
    std::vector<std::string> lines;
    size_t at = listing.find("Code image:");
    if (at == std::string::npos) return lines;
    at = listing.find('\n', at) + 1;
    while (at < listing.size() && listing.compare(at, 2, "  ") == 0) {
        size_t end = listing.find('\n', at);
        lines.push_back(listing.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

void expect_lines(const std::string& listing, const std::vector<std::string>& wanted) {
    for (const std::string& line : wanted)
        EXPECT_NE(listing.find(line + "\n"), std::string::npos) << "missing: " << line << "\n" << listing;
}

// ---- A JSON reader and a validator for the schema's keywords ----

struct Json {
    enum Kind { NUL, BOOL, NUMBER, STRING, ARRAY, OBJECT } kind = NUL;
    bool boolean = false;
    double number = 0;
    bool integral = false;
    std::string text;
    std::vector<Json> items;
    std::vector<std::string> keys;   // an object's members: keys[i] names values[i]
    std::vector<Json> values;

    const Json* get(const std::string& key) const {
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key) return &values[i];
        return nullptr;
    }
    const Json& operator[](const std::string& key) const {
        static const Json none;
        const Json* j = get(key);
        return j ? *j : none;
    }
    long long integer() const { return static_cast<long long>(number); }
};

struct JsonParser {
    const std::string& s;
    size_t at = 0;
    std::string error;

    void blanks() {
        while (at < s.size() && (s[at] == ' ' || s[at] == '\n' || s[at] == '\t' || s[at] == '\r')) ++at;
    }
    bool fail(const std::string& why) {
        if (error.empty()) error = why + " at byte " + std::to_string(at);
        return false;
    }
    bool literal(const char* word) {
        size_t n = std::strlen(word);
        if (s.compare(at, n, word) != 0) return fail(std::string("expected ") + word);
        at += n;
        return true;
    }
    bool string(std::string* out) {
        if (at >= s.size() || s[at] != '"') return fail("expected a string");
        ++at;
        while (at < s.size() && s[at] != '"') {
            unsigned char c = static_cast<unsigned char>(s[at]);
            if (c < 0x20 || c >= 0x7F) return fail("a raw control or non-ASCII byte in a string");
            if (c != '\\') {
                *out += static_cast<char>(c);
                ++at;
                continue;
            }
            if (++at >= s.size()) return fail("an escape at the end");
            char e = s[at++];
            switch (e) {
            case '"': case '\\': case '/': *out += e; break;
            case 'n': *out += '\n'; break;
            case 't': *out += '\t'; break;
            case 'r': *out += '\r'; break;
            case 'b': *out += '\b'; break;
            case 'f': *out += '\f'; break;
            case 'u': {
                if (at + 4 > s.size()) return fail("a short \\u escape");
                unsigned v = static_cast<unsigned>(std::stoul(s.substr(at, 4), nullptr, 16));
                if (v > 0xFF) return fail("a \\u escape above 0xff");  // ardump writes bytes
                *out += static_cast<char>(v);
                at += 4;
                break;
            }
            default: return fail("an unknown escape");
            }
        }
        if (at >= s.size()) return fail("a string without its end");
        ++at;
        return true;
    }
    bool value(Json* v) {
        blanks();
        if (at >= s.size()) return fail("expected a value");
        char c = s[at];
        if (c == '{') {
            v->kind = Json::OBJECT;
            ++at;
            blanks();
            if (at < s.size() && s[at] == '}') return ++at, true;
            for (;;) {
                blanks();
                std::string key;
                if (!string(&key)) return false;
                for (const std::string& k : v->keys)
                    if (k == key) return fail("the key " + key + " twice");
                blanks();
                if (at >= s.size() || s[at] != ':') return fail("expected ':'");
                ++at;
                v->keys.push_back(key);
                v->values.emplace_back();
                if (!value(&v->values.back())) return false;
                blanks();
                if (at < s.size() && s[at] == ',') {
                    ++at;
                    continue;
                }
                if (at < s.size() && s[at] == '}') return ++at, true;
                return fail("expected ',' or '}'");
            }
        }
        if (c == '[') {
            v->kind = Json::ARRAY;
            ++at;
            blanks();
            if (at < s.size() && s[at] == ']') return ++at, true;
            for (;;) {
                v->items.emplace_back();
                if (!value(&v->items.back())) return false;
                blanks();
                if (at < s.size() && s[at] == ',') {
                    ++at;
                    continue;
                }
                if (at < s.size() && s[at] == ']') return ++at, true;
                return fail("expected ',' or ']'");
            }
        }
        if (c == '"') {
            v->kind = Json::STRING;
            return string(&v->text);
        }
        if (c == 't' || c == 'f') {
            v->kind = Json::BOOL;
            v->boolean = c == 't';
            return literal(c == 't' ? "true" : "false");
        }
        if (c == 'n') return literal("null");
        size_t start = at;
        if (s[at] == '-') ++at;
        while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]))) ++at;
        bool integral = true;
        if (at < s.size() && (s[at] == '.' || s[at] == 'e' || s[at] == 'E')) {
            integral = false;
            ++at;
            while (at < s.size() && (std::isdigit(static_cast<unsigned char>(s[at])) || s[at] == '-' || s[at] == '+' ||
                                     s[at] == 'e' || s[at] == 'E'))
                ++at;
        }
        if (at == start || (at == start + 1 && s[start] == '-')) return fail("expected a value");
        v->kind = Json::NUMBER;
        v->number = std::stod(s.substr(start, at - start));
        v->integral = integral;
        return true;
    }
};

bool parse_json(const std::string& text, Json* out, std::string* error) {
    JsonParser p{text, 0, ""};
    bool ok = p.value(out);
    p.blanks();
    if (ok && p.at != text.size()) ok = p.fail("text after the document");
    *error = p.error;
    return ok;
}

// Checks a value against a schema of the keywords docs/ardump.schema.json uses: type, const,
// enum, properties, required, additionalProperties (false), items, $ref into $defs, oneOf.
struct SchemaCheck {
    const Json& root;
    std::vector<std::string> faults;

    static bool same(const Json& a, const Json& b) {
        if (a.kind != b.kind) return false;
        if (a.kind == Json::STRING) return a.text == b.text;
        if (a.kind == Json::NUMBER) return a.number == b.number;
        if (a.kind == Json::BOOL) return a.boolean == b.boolean;
        return a.kind == Json::NUL;
    }
    static bool has_type(const Json& v, const std::string& type) {
        if (type == "null") return v.kind == Json::NUL;
        if (type == "boolean") return v.kind == Json::BOOL;
        if (type == "string") return v.kind == Json::STRING;
        if (type == "integer") return v.kind == Json::NUMBER && v.integral;
        if (type == "number") return v.kind == Json::NUMBER;
        if (type == "array") return v.kind == Json::ARRAY;
        if (type == "object") return v.kind == Json::OBJECT;
        return false;
    }
    bool check(const Json& v, const Json& schema, const std::string& path, std::vector<std::string>* out) {
        static const std::set<std::string> known = {"$schema", "$id", "title", "description", "type", "const", "enum",
                                                    "properties", "required", "additionalProperties", "items", "$ref",
                                                    "oneOf", "$defs"};
        for (const std::string& k : schema.keys)
            if (!known.count(k)) out->push_back(path + ": the schema uses " + k + ", which is not checked");
        size_t before = out->size();
        if (const Json* ref = schema.get("$ref")) {
            const std::string prefix = "#/$defs/";
            const Json* def = ref->text.compare(0, prefix.size(), prefix) == 0 ? root["$defs"].get(ref->text.substr(prefix.size())) : nullptr;
            if (def == nullptr) out->push_back(path + ": unknown $ref " + ref->text);
            else check(v, *def, path, out);
        }
        if (const Json* type = schema.get("type")) {
            bool any = false;
            if (type->kind == Json::STRING) any = has_type(v, type->text);
            for (const Json& t : type->items) any = any || has_type(v, t.text);
            if (!any) out->push_back(path + ": not of the type the schema gives");
        }
        if (const Json* c = schema.get("const"))
            if (!same(v, *c)) out->push_back(path + ": not the constant " + c->text);
        if (const Json* e = schema.get("enum")) {
            bool any = false;
            for (const Json& option : e->items) any = any || same(v, option);
            if (!any) out->push_back(path + ": \"" + v.text + "\" is not one of the enumerated values");
        }
        if (v.kind == Json::OBJECT) {
            const Json* props = schema.get("properties");
            if (const Json* req = schema.get("required"))
                for (const Json& name : req->items)
                    if (!v.get(name.text)) out->push_back(path + ": lacks " + name.text);
            for (size_t i = 0; i < v.keys.size(); ++i) {
                const std::string& key = v.keys[i];
                const Json* sub = props ? props->get(key) : nullptr;
                const Json* extra = schema.get("additionalProperties");
                if (sub) check(v.values[i], *sub, path + "." + key, out);
                else if (extra && extra->kind == Json::BOOL && !extra->boolean)
                    out->push_back(path + ": has " + key + ", which the schema does not describe");
            }
        }
        if (v.kind == Json::ARRAY)
            if (const Json* items = schema.get("items"))
                for (size_t i = 0; i < v.items.size(); ++i) check(v.items[i], *items, path + "[" + std::to_string(i) + "]", out);
        if (const Json* one = schema.get("oneOf")) {
            int matches = 0;
            for (const Json& option : one->items) {
                std::vector<std::string> sub;
                check(v, option, path, &sub);
                matches += sub.empty();
            }
            if (matches != 1) out->push_back(path + ": matches " + std::to_string(matches) + " of the oneOf schemas");
        }
        return out->size() == before;
    }
};

std::vector<std::string> schema_faults(const Json& doc) {
    static Json schema;
    static bool loaded = false;
    if (!loaded) {
        std::string error;
        EXPECT_TRUE(parse_json(ScratchDir::read(kTests + "/../docs/ardump.schema.json"), &schema, &error)) << error;
        loaded = true;
    }
    SchemaCheck c{schema, {}};
    std::vector<std::string> faults;
    c.check(doc, schema, "$", &faults);
    return faults;
}

// ---- The JSON rows written as the text listing writes them ----

std::string spaced_hex(const std::string& hex, size_t shown) {
    std::string s;
    size_t n = hex.size() / 2;
    for (size_t i = 0; i < n && i < shown; ++i) {
        if (i) s += ' ';
        s.append(hex, 2 * i, 2);
    }
    if (n > shown) s += " ..";
    return s;
}

std::string padded(const std::string& s, size_t width) { return s.size() >= width ? s : s + std::string(width - s.size(), ' '); }

std::string hex4(long long v) {
    char b[16];
    std::snprintf(b, sizeof b, "%04llx", v);
    return b;
}

std::vector<std::string> rows_as_text(const Json& doc) {
    std::vector<std::string> lines;
    for (const Json& r : doc["code"]["rows"].items) {
        const std::string& type = r["type"].text;
        if (type == "label") {
            std::string names;
            for (const Json& n : r["names"].items) names += (names.empty() ? "" : ", ") + n.text;
            lines.push_back("  " + hex4(r["offset"].integer()) + ":  ; " + names);
        } else if (type == "source") {
            std::string line = "  ; " + r["file"].text + ":" + std::to_string(r["line"].integer());
            if (r["text"].kind == Json::STRING) line += "  " + r["text"].text;
            lines.push_back(line);
        } else if (type == "instruction") {
            std::string line = "  " + hex4(r["offset"].integer()) + "  " + padded(spaced_hex(r["bytes"].text, 7), 23) +
                               " " + r["text"].text;
            if (r.get("note")) line += "  ; " + r["note"].text;
            lines.push_back(line);
        } else {
            std::string ascii;
            for (size_t i = 0; i < r["bytes"].text.size(); i += 2) {
                int c = std::stoi(r["bytes"].text.substr(i, 2), nullptr, 16);
                ascii += c >= 32 && c < 127 ? static_cast<char>(c) : '.';
            }
            std::string line = "  " + hex4(r["offset"].integer()) + "  " + padded(spaced_hex(r["bytes"].text, 8), 23) +
                               " data  " + ascii;
            if (r.get("note")) line += "  ; " + r["note"].text;
            lines.push_back(line);
        }
    }
    for (const Json& w : doc["code"]["warnings"].items) lines.push_back("  (" + w.text + ")");
    return lines;
}

// The instruction text of a row must agree with its operands and names.
void expect_operands_agree(const Json& doc) {
    for (const Json& r : doc["code"]["rows"].items) {
        if (r["type"].text != "instruction") continue;
        std::string text = r["mnemonic"].text;
        if (r["opcode"].integer() <= 143) text += " " + std::to_string(r["opcode"].integer());
        for (const Json& o : r["operands"].items) {
            text += " " + o["text"].text;
            if (o["name"].kind == Json::STRING) text += " <" + o["name"].text + ">";
        }
        EXPECT_EQ(r["text"].text.compare(0, text.size(), text), 0) << r["text"].text << " / " << text;
    }
}

Json listing_json(const std::string& args) {
    ProgramRun r = ardump("--json " + args);
    Json doc;
    std::string error;
    EXPECT_TRUE(parse_json(r.out, &doc, &error)) << error << "\n" << r.out.substr(0, 2000);
    return doc;
}

// ---- Names ----

// tests/ardump/names.s, by the rules of the code generator: "header" is a global string of
// capacity 250 at 0 (2 + 250 bytes), "count" at 0xfc (short global form), "total" at 0x100
// (long form); CountWords follows at 0x104: ENTERARGS 4 (one parameter, at +12), ENTER 206
// (buf: 202 bytes at -202, i: 4 at -206), CLRLOCSTR of buf, the parameter's slot and STRLEN
// for Length(text), the long local forms for i at -206; Tally at 0x117 (no frame: the ENTER
// is removed); the menu's only item is a lone call, replaced by Tally's address + 256, so
// the record follows at 0x12c and Main at 0x14f: ENTER 4 for n, Hook(1, Tally) passing
// the procedure's address as LDLITINT, MENUCALL of the menu, Message of the global.
const std::vector<std::string> kNamedLines = {
    "  0000:  ; global header",
    "  00fc:  ; global count",
    "  0100:  ; global total",
    "  0104:  ; CountWords",
    "  0104  95 04 00                ENTERARGS 4",
    "  0107  96 ce 00                ENTER 206",
    "  010a  92 36 ff                CLRLOCSTR -202 <buf>",
    "  010d  ab 0c                   LDLOCINTB 12 <text>",
    "  010f  b0                      STRLEN",
    "  0110  b3 32 ff                STLOCINT -206 <i>",
    "  0113  a9 32 ff                LDLOCINT -206 <i>",
    "  0116  97                      RET",
    "  0117:  ; Tally, menu Choices item 1",
    "  0117  ac 00 01                LDGLBINT 0x0100 <total>",
    "  011a  9d                      PUSH",
    "  011b  ae 00 00                LDGLBADDR 0x0000 <header>",
    "  011e  9d                      PUSH",
    "  011f  99 04 01                CALL 0x0104 <CountWords>",
    "  0122  e0                      ADD",
    "  0123  b5 00 01                STGLBINT 0x0100 <total>",
    "  0126  ad fc                   LDGLBINTB 0x00fc <count>",
    "  0128  d6                      INC",
    "  0129  b6 fc                   STGLBINTB 0x00fc <count>",
    "  012b  97                      RET",
    "  012c:  ; menu Choices",
    "  014f:  ; Main, ++main++",
    "  014f  96 04 00                ENTER 4",
    "  0152  a5                      LDONE",
    "  0153  9f                      PUSHINT",
    "  0154  a7 17 01                LDLITINT 279 <Tally>",
    "  0157  9f                      PUSHINT",
    "  0158  f8 5f                   CMDEXT1 95  ; command 351 Hook",
    "  015a  f6 2c 01                MENUCALL 0x012c <Choices>",
    "  015d  b4 fc                   STLOCINTB -4 <n>",
    "  015f  ae 00 00                LDGLBADDR 0x0000 <header>",
    "  0162  f8 4e                   CMDEXT1 78  ; command 334 Message",
    "  0164  97                      RET",
};

TEST(ArdumpListing, NamesCallsMenusGlobalsAndLocals) {
    NEED_PROGRAMS();
    ScratchDir dir;
    copy_file(kFixtures + "/names.s", "names.s");
    compile("-v", "names.s");
    ProgramRun r = ardump("names.mac");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    expect_lines(r.out, kNamedLines);
    // The menu record: header (0xf7, flags 0x01d0, one item, width 7), name, no title, the
    // hot key, the item (flags 0x02050000, hot key at 1, "Tally", Tally + 256, no key).
    expect_lines(r.out, {"  012c  f7 d0 01 01 07 00 00 00 data  ........",
                         "  0134  00 00 07 43 68 6f 69 63 data  ...Choic",
                         "  013c  65 73 00 74 00 00 05 02 data  es.t....",
                         "  0144  01 05 54 61 6c 6c 79 17 data  ..Tally.",
                         "  014c  02 ff ff                data  ...",
                         "  menu Choices at 0x012c: 1 item(s), flags 0x01d0, width 7, history 0, x 0, y 0",
                         "    1  \"Tally\"  flags 0x02050000, hot key 't' at 1, runs code 0x0117 <Tally>"});
}

// Without debugger information the map file names the bodies; globals and locals stay
// unnamed (the map does not list them), calls and menus are named.
TEST(ArdumpListing, TheMapFileNamesTheBodies) {
    NEED_PROGRAMS();
    ScratchDir dir;
    copy_file(kFixtures + "/names.s", "names.s");
    compile("-m", "names.s");
    ProgramRun plain = ardump("names.mac");
    EXPECT_EQ(plain.out.find("CountWords"), std::string::npos) << "nothing names it without the map";
    ProgramRun r = ardump("--map names.map names.mac");
    ASSERT_EQ(r.status, 0) << r.err;
    expect_lines(r.out, {"  0104:  ; CountWords", "  011f  99 04 01                CALL 0x0104 <CountWords>",
                         "  0117:  ; Tally, menu Choices item 1", "  0154  a7 17 01                LDLITINT 279 <Tally>",
                         "  015a  f6 2c 01                MENUCALL 0x012c <Choices>",
                         "  0117  ac 00 01                LDGLBINT 0x0100",
                         "  0110  b3 32 ff                STLOCINT -206"});
    // A map that does not belong to the file places nothing and says so.
    ScratchDir::write("other.map", "Map file of: other.s\r\n\r\n" + std::string(47, ' ') + "Code   Stack\r\n" +
                                       "Proc:     Missing                            7777       0\r\n");
    ProgramRun other = ardump("--map other.map names.mac");
    EXPECT_EQ(other.status, 0);
    EXPECT_NE(other.out.find("  (map line 4: Missing (7777 bytes) is not found in the code image)\n"), std::string::npos)
        << other.out;
}

// ---- Without debugger information or map ----

// tests/ardump/arguments.s: g_saves at 0; CountSave at 4 (6 bytes, no frame), reached only
// as Hook's argument (LDLITINT 4 before PUSHINT and command 351); the menu Picks, reached
// only as MenuStr's argument: its first item a lone command (value 3, no body), its second
// a body at 0x0a (the literal, command 334, RET), the record at 0x16 (10 + 6 + 2 hot keys +
// 15 + 16 bytes), then Main at 0x48.
TEST(ArdumpListing, ArgumentsOfBuiltInCommandsLeadToCode) {
    NEED_PROGRAMS();
    ScratchDir dir;
    copy_file(kFixtures + "/arguments.s", "arguments.s");
    compile("", "arguments.s");
    ProgramRun r = ardump("arguments.mac");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> code = code_lines(r.out);
    EXPECT_EQ(std::vector<std::string>(code.begin(), code.begin() + 11), std::vector<std::string>({
        "  0000  00 00 00 00             data  ....",
        "  0004:  ; argument of Hook at 0x004d",
        "  0004  ad 00                   LDGLBINTB 0x0000",
        "  0006  d6                      INC",
        "  0007  b6 00                   STGLBINTB 0x0000",
        "  0009  97                      RET",
        "  000a:  ; menu Picks item 2",
        "  000a  ba 06 00 73 65 63 6f .. LDLITSTR \"second\"",
        "  0013  f8 4e                   CMDEXT1 78  ; command 334 Message",
        "  0015  97                      RET",
        "  0016:  ; menu Picks",
    }));
    expect_lines(r.out, {"  004d  a7 04 00                LDLITINT 4", "  0057  a7 16 00                LDLITINT 22 <Picks>",
                         "  005e  fa 11                   CMDEXT3 17  ; command 785 MenuStr",
                         "    1  \"First\"  flags 0x02050000, hot key 'f' at 1, runs command 3 BegLine",
                         "    2  \"Second\"  flags 0x02050000, hot key 's' at 1, runs code 0x000a"});
    // tests/ardump/sections.s: the help and data definitions passed to QuickHelp and
    // InsertData are read as such, and the command map nothing names is recognised by its
    // record, its handler and entry bodies then listed as code.
    copy_file(kFixtures + "/sections.s", "sections.s");
    compile("", "sections.s");
    r = ardump("sections.mac");
    expect_lines(r.out, {"  0015:  ; help at 0x0015", "  0042:  ; data at 0x0042", "  00d5:  ; cmdmap at 0x00ef default",
                         "  00d5  90                      PUSHZERO", "  00da:  ; cmdmap at 0x00ef [BegLine]",
                         "  00e8:  ; cmdmap at 0x00ef [BegFile]", "  00ef:  ; cmdmap at 0x00ef",
                         "  help at 0x0015: 2 line(s), height 2, width 11, x 0, y 0, flags 0xc0, title \"About\"",
                         "    \"Second line\"", "  data at 0x0042: 1 line(s)", "    [BegFile] -> code 0x00e8"});
    size_t bodies = r.out.find("  00d5"), record = r.out.find("  00ef  02 00");
    ASSERT_LT(bodies, record);
    EXPECT_EQ(r.out.substr(bodies, record - bodies).find(" data  "), std::string::npos) << r.out;
}

// ---- Source lines ----

TEST(ArdumpListing, SourceLinesOfAProgramWithTwoIncludes) {
    NEED_PROGRAMS();
    ScratchDir dir;
    for (const char* f : {"counts.s", "words.inc", "report.inc"}) copy_file(kFixtures + "/source/" + f, f);
    compile("-v", "counts.s");
    ProgramRun r = ardump("--source counts.mac");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::string> code = code_lines(r.out);
    // Each line stands before the code it compiled to; the lines before a statement that
    // compiled to nothing (declarations, "endif") stand with the next one that did.
    std::vector<std::string> sources;
    for (const std::string& line : code)
        if (line.compare(0, 4, "  ; ") == 0) sources.push_back(line);
    const std::vector<std::string> expected = {
        "  ; words.inc:1  // Words of a text.",
        "  ; words.inc:2  integer proc CountWords(string text)",
        "  ; words.inc:3      integer i, n",
        "  ; words.inc:4      n = 0",
        "  ; words.inc:5      i = 1",
        "  ; words.inc:6      while i <= Length(text)",
        "  ; words.inc:7          if text[i] <> \" \"",
        "  ; words.inc:8              n = n + 1",
        "  ; words.inc:9          endif",
        "  ; words.inc:10          i = i + 1",
        "  ; words.inc:11      endwhile",
        "  ; words.inc:12      return(n)",
        "  ; words.inc:13  end",
        "  ; report.inc:1  proc Report(integer n)",
        "  ; report.inc:2      Message(\"words: \", n)",
        "  ; report.inc:3  end",
        "  ; counts.s:1  // Counts the words of the current line.",
        "  ; counts.s:2  #include \"Words.inc\"",
        "  ; counts.s:3  integer total",
        "  ; counts.s:4",
        "  ; counts.s:5  #include \"report.inc\"",
        "  ; counts.s:6",
        "  ; counts.s:7  proc Main()",
        "  ; counts.s:8      integer n",
        "  ; counts.s:9      n = CountWords(GetText(1, CurrLineLen()))",
        "  ; counts.s:10      total = total + n",
        "  ; counts.s:11      Report(n)",
        "  ; counts.s:12  end",
    };
    std::vector<std::string> trimmed;
    for (std::string s : sources) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        trimmed.push_back(s);
    }
    EXPECT_EQ(trimmed, expected);
    // Where the lines stand: before the code of their statement.
    auto follows = [&code](const std::string& source, const std::string& instruction) {
        for (size_t i = 0; i + 1 < code.size(); ++i)
            if (code[i] == source) return code[i + 1].find(instruction) != std::string::npos;
        return false;
    };
    EXPECT_TRUE(follows("  ; words.inc:4      n = 0", "LDZERO"));
    EXPECT_TRUE(follows("  ; words.inc:8              n = n + 1", "LDLOCINTB -8 <n>"));
    EXPECT_TRUE(follows("  ; counts.s:10      total = total + n", "LDGLBINTB 0x0038 <total>"));
    EXPECT_TRUE(follows("  ; counts.s:11      Report(n)", "LDLOCINTB -4 <n>"));
}

// The files are found case-insensitively in --source-dir; one that is missing is a note on
// standard error, its lines are shown without their text, and the exit status stays 0.
TEST(ArdumpListing, SourceDirectoryAndAMissingFile) {
    NEED_PROGRAMS();
    ScratchDir dir;
    for (const char* f : {"counts.s", "words.inc", "report.inc"}) copy_file(kFixtures + "/source/" + f, f);
    compile("-v", "counts.s");
    mkdir("SRC", 0755);
    copy_file("counts.s", "SRC/COUNTS.S");
    copy_file("words.inc", "SRC/Words.Inc");
    ProgramRun r = ardump("--source-dir SRC counts.mac");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "ardump: note: source file report.inc not found in SRC; its lines are not shown\n");
    expect_lines(r.out, {"  ; words.inc:4      n = 0", "  ; counts.s:11      Report(n)", "  ; report.inc:2"});
    EXPECT_EQ(r.out.find("  ; report.inc:2  "), std::string::npos);
    ProgramRun no_debug =
        program_run("TZ=UTC0 " + program_path("ardc32") + " -q counts.s >/dev/null && " + program_path("ardump") +
                    " --source counts.mac");
    EXPECT_EQ(no_debug.status, 0);
    EXPECT_EQ(no_debug.err, "ardump: note: the file has no debugger information: no source lines\n");
}

// ---- The debugger information ----

// One global integer and nothing else (a worked example of the file format): counts 0, 0,
// 1, 0, 1, one file record and one variable record; the file's time, local (TZ=UTC0),
// 2024-05-17 08:30:00, packed as the DOS date 0x58b1 and time 0x43c0.
TEST(ArdumpListing, DebuggerBlockOfOneGlobal) {
    NEED_PROGRAMS();
    ScratchDir dir;
    ScratchDir::write("one.s", "integer a\n");
    struct utimbuf t = {1715934600, 1715934600};  // 2024-05-17 08:30:00 UTC
    ASSERT_EQ(utime("one.s", &t), 0);
    compile("-v", "one.s");
    ProgramRun r = ardump("one.mac");
    ASSERT_EQ(r.status, 0) << r.err;
    size_t at = r.out.find("Macro debugger information:");
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(at),
              "Macro debugger information: 109 bytes at file offset 58\n"
              "  counts: 0 procedures, 0 locals and parameters, 1 globals, 0 lines, 1 files  (\"   0   0   1   0   1\")\n"
              "  files:\n"
              "    1  2024-05-17 08:30:00  one.s\n"
              "  procedures:\n"
              "  variables:\n"
              "    0   (global)                 a                        global    0x0000  integer          size 0  file 1\n"
              "  lines:\n");
    Json doc = listing_json("one.mac");
    const Json& files = doc["debug"]["files"];
    ASSERT_EQ(files.items.size(), 1u);
    EXPECT_EQ(files.items[0]["date"].integer(), 0x58b1);
    EXPECT_EQ(files.items[0]["time"].integer(), 0x43c0);
}

// A procedure at a code offset of 0x8000 or more is written with asterisks in its 4-digit
// fields: ardump shows them as such, finds the procedure through Main and names its local
// by the procedure the path started from. Procedures numbered in the order they lie take
// the starts of the calls found between known neighbours, in order.
TEST(ArdumpListing, FieldsTooWideForTheirWidthAreShownAsAsterisks) {
    NEED_PROGRAMS();
    ScratchDir dir;
    std::string source;
    for (int i = 0; i < 130; ++i) source += "string s" + std::to_string(i) + "[255]\n";  // 130 * 257 bytes
    source += "proc Second()\n    BegLine()\nend\nproc First()\n    EndLine()\nend\n";
    source += "proc Main()\n    integer k\n    k = 1\n    First()\n    Second()\nend\n";
    ScratchDir::write("big.s", source);
    compile("-v", "big.s");
    ProgramRun r = ardump("big.mac");
    ASSERT_EQ(r.status, 0) << r.err;
    // Second at 0x8282 (CMD 3, RET), First at 0x8284 (CMD 4, RET), Main at 0x8286.
    expect_lines(r.out, {"  8282:  ; Second", "  8284:  ; First", "  8286:  ; Main, ++main++",
                         "  8289  a5                      LDONE", "  828a  b4 fc                   STLOCINTB -4 <k>",
                         "  828c  99 84 82                CALL 0x8284 <First>", "  828f  99 82 82                CALL 0x8282 <Second>",
                         "    3   Main                     ****-****  file 1  result none  1 variable(s) from 0",
                         "    0   Main                     k                        local     -4      integer          size 0  file 1"});
    Json doc = listing_json("big.mac");
    EXPECT_EQ(doc["debug"]["procedures"].items[2]["address"].kind, Json::NUL);
    EXPECT_TRUE(schema_faults(doc).empty());
}

// ---- What the examples hold ----

struct Example {
    std::string dir, file;
};

std::vector<Example> examples() {
    return {{kTests + "/../examples", "hello.s"}, {kTests + "/../examples", "tidy.s"}, {kFixtures, "names.s"},
            {kFixtures, "sections.s"}, {kFixtures, "arguments.s"}, {kFixtures + "/source", "counts.s"}};
}

void copy_example(const Example& e) {
    copy_file(e.dir + "/" + e.file, e.file);
    for (const char* inc : {"words.inc", "report.inc"})
        if (e.file == "counts.s") copy_file(e.dir + "/" + inc, inc);
}

// Compiled with -v, every procedure's range is instructions from end to end, every
// statement's line entry starts an instruction (or, for a body replaced by its value,
// the record or nothing at its place), and no path runs into data or another instruction.
// Compiled without -v every procedure is found all the same, and with -m and the map file
// the same code and the same procedure names.
TEST(ArdumpListing, NoStatementOfTheExamplesIsListedAsData) {
    NEED_PROGRAMS();
    for (const Example& e : examples()) {
        ScratchDir dir;
        copy_example(e);
        compile("-v", e.file);
        std::string mac = e.file.substr(0, e.file.rfind('.')) + ".mac";
        Json doc = listing_json(mac);
        ASSERT_EQ(doc["well_formed"].kind, Json::BOOL) << e.file;
        EXPECT_TRUE(doc["well_formed"].boolean) << e.file;
        EXPECT_TRUE(doc["code"]["warnings"].items.empty()) << e.file;
        std::map<long long, std::string> start;  // offset -> row type
        std::set<long long> record_starts, instruction_bytes;
        for (const Json& r : doc["code"]["rows"].items) {
            if (r["type"].text == "instruction")
                for (long long i = 0; i < r["length"].integer(); ++i) instruction_bytes.insert(r["offset"].integer() + i);
            if (r["type"].text == "instruction" || r["type"].text == "data") start[r["offset"].integer()] = r["type"].text;
        }
        for (const Json& r : doc["code"]["records"].items) record_starts.insert(r["start"].integer());
        for (const Json& p : doc["debug"]["procedures"].items)
            for (long long i = p["address"].integer(); i <= p["code_end"].integer(); ++i)
                EXPECT_TRUE(instruction_bytes.count(i)) << e.file << ": " << p["name"].text << " byte " << i;
        const std::vector<Json>& lines = doc["debug"]["lines"].items;
        long long size = doc["code"]["size"].integer();
        for (size_t i = 0; i < lines.size(); ++i) {
            long long offset = lines[i]["offset"].integer();
            bool last_here = true;
            for (size_t k = i + 1; k < lines.size(); ++k) last_here = last_here && lines[k]["offset"].integer() != offset;
            if (!last_here || offset >= size) continue;  // a body replaced by its value left it behind
            EXPECT_TRUE(start[offset] == "instruction" || record_starts.count(offset))
                << e.file << ": line " << lines[i]["line"].integer() << " at " << offset << " is " << start[offset];
        }
        // Without debugger information or map, every procedure of these sources is still
        // found: each is called, bound to a key, run by a menu or passed to a command.
        compile("", e.file);
        Json plain = listing_json(mac);
        std::set<long long> plain_starts;
        for (const Json& r : plain["code"]["rows"].items)
            if (r["type"].text == "instruction") plain_starts.insert(r["offset"].integer());
        for (const Json& p : doc["debug"]["procedures"].items)
            EXPECT_TRUE(plain_starts.count(p["address"].integer())) << e.file << ": " << p["name"].text << " not found";
        // The map file of the same source finds the same code and the same procedures.
        compile("-m", e.file);
        Json mapped = listing_json("--map " + e.file.substr(0, e.file.rfind('.')) + ".map " + mac);
        std::set<long long> mapped_bytes;
        for (const Json& r : mapped["code"]["rows"].items)
            if (r["type"].text == "instruction")
                for (long long i = 0; i < r["length"].integer(); ++i) mapped_bytes.insert(r["offset"].integer() + i);
        EXPECT_EQ(mapped_bytes, instruction_bytes) << e.file;
        for (const Json& p : doc["debug"]["procedures"].items) {
            bool named = false;
            for (const Json& b : mapped["code"]["bodies"].items)
                named = named || (b["start"].integer() == p["address"].integer() && b["name"].text == p["name"].text);
            EXPECT_TRUE(named) << e.file << ": the map does not name " << p["name"].text;
        }
    }
}

// ---- The JSON form ----

// The document of every example follows the schema, and its rows, written as the text
// listing writes them, are the text listing's code section line for line.
TEST(ArdumpListing, JsonFollowsTheSchemaAndTheTextForm) {
    NEED_PROGRAMS();
    for (const Example& e : examples()) {
        for (const char* options : {"-v", "-m", ""}) {
            ScratchDir dir;
            copy_example(e);
            compile(options, e.file);
            std::string base = e.file.substr(0, e.file.rfind('.'));
            std::string args = std::string(options) == "-m" ? "--map " + base + ".map " + base + ".mac"
                                                            : "--source " + base + ".mac";
            Json doc = listing_json(args);
            std::vector<std::string> faults = schema_faults(doc);
            EXPECT_TRUE(faults.empty()) << e.file << " " << options << ": " << (faults.empty() ? "" : faults[0]);
            ProgramRun text = ardump(args);
            EXPECT_EQ(rows_as_text(doc), code_lines(text.out)) << e.file << " " << options;
            expect_operands_agree(doc);
            EXPECT_EQ(doc["entry_points"]["Main"].integer(), doc["publics"].items[0]["address"].integer());
        }
    }
}

// A configuration-headed file and a refused file are documents of the same schema.
TEST(ArdumpListing, JsonOfAnInterfaceAndOfARefusedFile) {
    NEED_PROGRAMS();
    ScratchDir dir;
    ScratchDir::write("tabs.ui", "config TabWidth = 4 endconfig\n<F2> BegLine()\nmenu M() \"&One\", BegFile() end\n");
    compile("", "tabs.ui");
    Json doc = listing_json("tabs.mac");
    EXPECT_TRUE(schema_faults(doc).empty()) << schema_faults(doc)[0];
    EXPECT_EQ(doc["signature"]["layout"].text, "compiled with configuration");
    ASSERT_FALSE(doc["settings"].items.empty());
    EXPECT_EQ(doc["key_tables"].items[0]["lists"].items[0]["keys"].items[0]["command_name"].text, "BegLine");
    std::string bytes = ScratchDir::read("tabs.mac");
    ScratchDir::write("cut.mac", bytes.substr(0, bytes.size() - 1));
    ProgramRun cut = ardump("--json cut.mac");
    EXPECT_EQ(cut.status, 1);
    Json refused;
    std::string error;
    ASSERT_TRUE(parse_json(cut.out, &refused, &error)) << error;
    EXPECT_FALSE(refused["well_formed"].boolean);
    EXPECT_EQ(refused["error"].text, cut.err.substr(std::string("ardump: cut.mac: ").size(),
                                                    cut.err.size() - std::string("ardump: cut.mac: ").size() - 1));
    EXPECT_TRUE(schema_faults(refused).empty());
}

// ---- Damaged files ----

std::string listing_of(const std::string& bytes, const ReaderMap* map, bool json, bool* ok, std::string* error) {
    ReaderFile file;
    *ok = reader_load(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &file);
    *error = file.error;
    ListingOptions options = {false, json, false, "", map};
    Listing listing;
    listing_write(file, options, &listing);
    return listing.text;
}

// Every prefix that cuts into the debugger block is refused with a message; every byte of
// it changed is read without a fault (the sanitizer build checks that nothing is read past
// an end), refused or listed; the same for the lines of the map file.
TEST(ArdumpDamaged, DebuggerBlocksAndMapFiles) {
    NEED_PROGRAMS();
    ScratchDir dir;
    copy_file(kFixtures + "/sections.s", "sections.s");
    compile("-v -m", "sections.s");
    std::string file = ScratchDir::read("sections.mac");
    std::string map_text = ScratchDir::read("sections.map");
    ReaderMap map;
    ASSERT_TRUE(reader_load_map(map_text.data(), map_text.size(), &map)) << map.error;
    ReaderFile whole;
    ASSERT_TRUE(reader_load(reinterpret_cast<const uint8_t*>(file.data()), file.size(), &whole)) << whole.error;
    size_t block = whole.debug.file_offset;
    ASSERT_GT(block, 0u);
    bool ok;
    std::string error;
    for (size_t n = block + 1; n < file.size(); ++n) {
        listing_of(file.substr(0, n), &map, n % 2 == 0, &ok, &error);
        EXPECT_FALSE(ok) << "prefix of " << n << " bytes";
        EXPECT_FALSE(error.empty()) << "prefix of " << n << " bytes";
    }
    int refused = 0;
    for (size_t at = block; at < file.size(); ++at) {
        for (uint8_t delta : {1, 0x20, 0x80}) {
            std::string bad = file;
            bad[at] = static_cast<char>(bad[at] + delta);
            listing_of(bad, &map, at % 2 == 0, &ok, &error);
            EXPECT_EQ(ok, error.empty()) << "byte " << at;
            refused += !ok;
        }
    }
    EXPECT_GT(refused, 200);
    // A map file cut anywhere or changed anywhere is read or refused, never more.
    for (size_t n = 0; n < map_text.size(); n += 3) {
        ReaderMap cut;
        bool map_ok = reader_load_map(map_text.data(), n, &cut);
        EXPECT_EQ(map_ok, cut.error.empty());
        listing_of(file, map_ok ? &cut : nullptr, false, &ok, &error);
        EXPECT_TRUE(ok);
    }
    for (size_t at = 0; at < map_text.size(); ++at) {
        std::string bad = map_text;
        bad[at] = bad[at] == '9' ? '0' : static_cast<char>(bad[at] + 1);
        ReaderMap changed;
        if (reader_load_map(bad.data(), bad.size(), &changed)) listing_of(file, &changed, at % 2 == 0, &ok, &error);
    }
    // The program: a map file that is not one ends with a message and exit status 1.
    ScratchDir::write("junk.map", "Map file of: x\r\n\r\n" + std::string(47, ' ') + "Code   Stack\r\nno map line here\r\n");
    ProgramRun junk = ardump("--map junk.map sections.mac");
    EXPECT_EQ(junk.status, 1);
    EXPECT_EQ(junk.err, "ardump: junk.map: line 4 is not a map line: \"no map line here\"\n");
    ScratchDir::write("cut.mac", file.substr(0, file.size() - 5));
    ProgramRun cut = ardump("--source cut.mac");
    EXPECT_EQ(cut.status, 1);
    EXPECT_NE(cut.err.find("ardump: cut.mac: debugger information: "), std::string::npos) << cut.err;
}

// ---- The command line ----

TEST(ArdumpProgram, HelpNamesEveryOptionAsTheManualDoes) {
    NEED_PROGRAMS();
    ScratchDir dir;
    ProgramRun help = ardump("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    std::string manual;
    ASSERT_TRUE(ScratchDir::read(kTests + "/../man/ardump.1", &manual));
    ASSERT_FALSE(manual.empty());
    for (const char* option : {"--map", "--source", "--source-dir", "--json", "--all-settings", "--help"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
        std::string roff = option;
        for (size_t at = 0; (at = roff.find('-', at)) != std::string::npos; at += 2) roff.replace(at, 1, "\\-");
        EXPECT_NE(manual.find(roff), std::string::npos) << option << " is not in man/ardump.1";
    }
    ProgramRun unknown = ardump("--frobnicate x.mac");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err.compare(0, 35, "ardump: unknown option --frobnicate"), 0) << unknown.err;
    EXPECT_EQ(ardump("--map").status, 2);
    EXPECT_EQ(ardump("a.mac b.mac").status, 2);
    ProgramRun no_map = ardump("--map none.map x.mac");
    EXPECT_EQ(no_map.status, 2);
}

}  // namespace
