#include "expression/entities.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "value/work_meter.hpp"

namespace vantle {

namespace {

// The compile-time form of a record; entity_table turns each into an xml_entity_t on first use.
struct entity_source_t {
    const char* name;
    std::uint32_t code_point;
};

// The character entities of HTML 4.01 (Latin-1, symbols and special characters), then the
// four names that XML and plain-text escaping need beyond them.
constexpr entity_source_t entity_sources[] = {
    // Latin-1
    {"nbsp", 160}, {"iexcl", 161}, {"cent", 162}, {"pound", 163}, {"curren", 164},
    {"yen", 165}, {"brvbar", 166}, {"sect", 167}, {"uml", 168}, {"copy", 169},
    {"ordf", 170}, {"laquo", 171}, {"not", 172}, {"shy", 173}, {"reg", 174},
    {"macr", 175}, {"deg", 176}, {"plusmn", 177}, {"sup2", 178}, {"sup3", 179},
    {"acute", 180}, {"micro", 181}, {"para", 182}, {"middot", 183}, {"cedil", 184},
    {"sup1", 185}, {"ordm", 186}, {"raquo", 187}, {"frac14", 188}, {"frac12", 189},
    {"frac34", 190}, {"iquest", 191}, {"Agrave", 192}, {"Aacute", 193}, {"Acirc", 194},
    {"Atilde", 195}, {"Auml", 196}, {"Aring", 197}, {"AElig", 198}, {"Ccedil", 199},
    {"Egrave", 200}, {"Eacute", 201}, {"Ecirc", 202}, {"Euml", 203}, {"Igrave", 204},
    {"Iacute", 205}, {"Icirc", 206}, {"Iuml", 207}, {"ETH", 208}, {"Ntilde", 209},
    {"Ograve", 210}, {"Oacute", 211}, {"Ocirc", 212}, {"Otilde", 213}, {"Ouml", 214},
    {"times", 215}, {"Oslash", 216}, {"Ugrave", 217}, {"Uacute", 218}, {"Ucirc", 219},
    {"Uuml", 220}, {"Yacute", 221}, {"THORN", 222}, {"szlig", 223}, {"agrave", 224},
    {"aacute", 225}, {"acirc", 226}, {"atilde", 227}, {"auml", 228}, {"aring", 229},
    {"aelig", 230}, {"ccedil", 231}, {"egrave", 232}, {"eacute", 233}, {"ecirc", 234},
    {"euml", 235}, {"igrave", 236}, {"iacute", 237}, {"icirc", 238}, {"iuml", 239},
    {"eth", 240}, {"ntilde", 241}, {"ograve", 242}, {"oacute", 243}, {"ocirc", 244},
    {"otilde", 245}, {"ouml", 246}, {"divide", 247}, {"oslash", 248}, {"ugrave", 249},
    {"uacute", 250}, {"ucirc", 251}, {"uuml", 252}, {"yacute", 253}, {"thorn", 254},
    {"yuml", 255},
    // symbols: Latin extended-B, Greek
    {"fnof", 402},
    {"Alpha", 913}, {"Beta", 914}, {"Gamma", 915}, {"Delta", 916}, {"Epsilon", 917},
    {"Zeta", 918}, {"Eta", 919}, {"Theta", 920}, {"Iota", 921}, {"Kappa", 922},
    {"Lambda", 923}, {"Mu", 924}, {"Nu", 925}, {"Xi", 926}, {"Omicron", 927},
    {"Pi", 928}, {"Rho", 929}, {"Sigma", 931}, {"Tau", 932}, {"Upsilon", 933},
    {"Phi", 934}, {"Chi", 935}, {"Psi", 936}, {"Omega", 937},
    {"alpha", 945}, {"beta", 946}, {"gamma", 947}, {"delta", 948}, {"epsilon", 949},
    {"zeta", 950}, {"eta", 951}, {"theta", 952}, {"iota", 953}, {"kappa", 954},
    {"lambda", 955}, {"mu", 956}, {"nu", 957}, {"xi", 958}, {"omicron", 959},
    {"pi", 960}, {"rho", 961}, {"sigmaf", 962}, {"sigma", 963}, {"tau", 964},
    {"upsilon", 965}, {"phi", 966}, {"chi", 967}, {"psi", 968}, {"omega", 969},
    {"thetasym", 977}, {"upsih", 978}, {"piv", 982},
    // symbols: punctuation, letter-like, arrows
    {"bull", 8226}, {"hellip", 8230}, {"prime", 8242}, {"Prime", 8243}, {"oline", 8254},
    {"frasl", 8260}, {"weierp", 8472}, {"image", 8465}, {"real", 8476}, {"trade", 8482},
    {"alefsym", 8501}, {"larr", 8592}, {"uarr", 8593}, {"rarr", 8594}, {"darr", 8595},
    {"harr", 8596}, {"crarr", 8629}, {"lArr", 8656}, {"uArr", 8657}, {"rArr", 8658},
    {"dArr", 8659}, {"hArr", 8660},
    // symbols: mathematical operators, technical, shapes
    {"forall", 8704}, {"part", 8706}, {"exist", 8707}, {"empty", 8709}, {"nabla", 8711},
    {"isin", 8712}, {"notin", 8713}, {"ni", 8715}, {"prod", 8719}, {"sum", 8721},
    {"minus", 8722}, {"lowast", 8727}, {"radic", 8730}, {"prop", 8733}, {"infin", 8734},
    {"ang", 8736}, {"and", 8743}, {"or", 8744}, {"cap", 8745}, {"cup", 8746},
    {"int", 8747}, {"there4", 8756}, {"sim", 8764}, {"cong", 8773}, {"asymp", 8776},
    {"ne", 8800}, {"equiv", 8801}, {"le", 8804}, {"ge", 8805}, {"sub", 8834},
    {"sup", 8835}, {"nsub", 8836}, {"sube", 8838}, {"supe", 8839}, {"oplus", 8853},
    {"otimes", 8855}, {"perp", 8869}, {"sdot", 8901}, {"lceil", 8968}, {"rceil", 8969},
    {"lfloor", 8970}, {"rfloor", 8971}, {"lang", 9001}, {"rang", 9002}, {"loz", 9674},
    {"spades", 9824}, {"clubs", 9827}, {"hearts", 9829}, {"diams", 9830},
    // special characters
    {"quot", 34}, {"amp", 38}, {"lt", 60}, {"gt", 62}, {"OElig", 338},
    {"oelig", 339}, {"Scaron", 352}, {"scaron", 353}, {"Yuml", 376}, {"circ", 710},
    {"tilde", 732}, {"ensp", 8194}, {"emsp", 8195}, {"thinsp", 8201}, {"zwnj", 8204},
    {"zwj", 8205}, {"lrm", 8206}, {"rlm", 8207}, {"ndash", 8211}, {"mdash", 8212},
    {"lsquo", 8216}, {"rsquo", 8217}, {"sbquo", 8218}, {"ldquo", 8220}, {"rdquo", 8221},
    {"bdquo", 8222}, {"dagger", 8224}, {"Dagger", 8225}, {"permil", 8240}, {"lsaquo", 8249},
    {"rsaquo", 8250}, {"euro", 8364},
    // beyond HTML 4.01
    {"apos", 39}, {"tab", 9}, {"lf", 10}, {"cr", 13},
};

constexpr std::size_t entity_count = sizeof(entity_sources) / sizeof(entity_sources[0]);
// Adding or removing a name stops the build until this number is changed with it.
static_assert(entity_count == 256, "one record per entity name");

// The string order of the library: bytes as signed chars, the terminating NUL taking part.
// Works on a bare byte range so that unescaping can search without building a string.
bool text_less(const char* a, std::size_t na, const char* b, std::size_t nb) noexcept {
    // The common length is compared first. For sup and sup1 that is three equal bytes, which
    // leaves the decision to the lines below.
    const std::size_t n = std::min(na, nb);
    for (std::size_t i = 0; i != n; ++i)
        if (a[i] != b[i]) return static_cast<signed char>(a[i]) < static_cast<signed char>(b[i]);
    // A text that has ended counts as a zero byte here. So sup gives 0 against the 1 of sup1 and
    // sorts before it, while a byte from 0x80 up is negative and would sort before the end.
    const signed char ca = na > n ? static_cast<signed char>(a[n]) : 0;
    const signed char cb = nb > n ? static_cast<signed char>(b[n]) : 0;
    if (ca != cb) return ca < cb;
    // Reached when the longer text goes on with a real zero byte, which equals the imagined one;
    // the shorter text then comes first.
    return na < nb;
}

// The entries point into the table and copy nothing, so the table must not move or change once an
// index exists. Calling entity_table here also makes sure that it is built before either index.
entity_index_t build_index(entity_index_t::key_t key) {
    const entity_table_t& table = entity_table();
    entity_index_t index{key, {}};
    index.entries.reserve(table.size());
    for (const xml_entity_t& entity : table) index.entries.push_back(&entity);
    // Code points are distinct in the table, so the order among equals never matters. The name
    // order below must agree with text_less, or the binary search in find_by_name would miss names
    // that are there.
    if (key == entity_index_t::by_code_point)
        std::sort(index.entries.begin(), index.entries.end(),
                  [](const xml_entity_t* a, const xml_entity_t* b) { return a->code_point < b->code_point; });
    else
        std::sort(index.entries.begin(), index.entries.end(),
                  [](const xml_entity_t* a, const xml_entity_t* b) { return a->name < b->name; });
    return index;
}

// Takes the name as a byte range without the ampersand and semicolon, and returns the end of the
// name index when nothing matches. Case counts: Dagger and dagger are separate entries.
entity_index_t::const_iterator find_by_name(const char* first, const char* last) {
    const entity_index_t& index = entity_index_by_name();
    const std::size_t length = static_cast<std::size_t>(last - first);
    // The search passes on only the start pointer, so the comparison has to capture the length;
    // the range has no terminating zero to stop at.
    entity_index_t::const_iterator found =
        std::lower_bound(index.begin(), index.end(), first, [length](const xml_entity_t* e, const char* f) {
            return text_less(e->name.begin(), e->name.size(), f, length);
        });
    // The search gives the first name not less than the wanted one, which may be a different name:
    // for su it is a longer one, and the length test rejects it. The zero-length check keeps
    // memcmp from being called with a possibly null pointer.
    if (found == index.end() || (*found)->name.size() != length ||
        (length != 0 && std::memcmp((*found)->name.begin(), first, length) != 0))
        return index.end();
    return found;
}

// Digits of one base from first on; reading stops at the first byte that is not a digit.
// A value beyond 32 bits saturates, so it can never pass for a one-byte character.
std::uint32_t read_number(const char* first, const char* last, unsigned base) noexcept {
    // Sixty-four bits leave room for one more digit: the value is at most 0xFFFFFFFF before each
    // step, and sixteen times that plus 15 still fits.
    std::uint64_t value = 0;
    for (; first != last; ++first) {
        const char c = *first;
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            break;
        value = value * base + digit;
        // Tested after every digit, so a digit string of any length can't wrap round to a small
        // value.
        if (value > std::numeric_limits<std::uint32_t>::max()) return std::numeric_limits<std::uint32_t>::max();
    }
    return static_cast<std::uint32_t>(value);
}

// Reads what stands between the ampersand and the semicolon. For example #65 and #x41 both give
// 65, and amp gives 38 through the name index.
std::uint32_t code_point_of(const char* first, const char* last) {
    // A lone # is too short to be a number and goes to the name search, which throws.
    if (last - first >= 2 && first[0] == '#') {
        // Only a small x selects base 16.
        if (first[1] == 'x') return read_number(first + 2, last, 16);
        return read_number(first + 1, last, 10);
    }
    entity_index_t::const_iterator found = find_by_name(first, last);
    if (found == entity_index_by_name().end()) throw std::range_error("entity name not found");
    return (*found)->code_point;
}

// Covers control characters, DEL and the upper half of the byte range. Some of these also have
// names, such as tab at 9, so entity_escape has to try the name first.
bool has_numeric_escape(unsigned char c) noexcept { return c < 0x20 || c == 0x7F || c >= 0x80; }

} // namespace

const entity_table_t& entity_table() {
    // The indexes point into this table; they are built after it, so they are destroyed first.
    static const entity_table_t table = [] {
        // Filled completely before anyone sees it; the index builders take the addresses of its
        // elements only after it has become the static table.
        entity_table_t result;
        result.reserve(entity_count);
        for (const entity_source_t& source : entity_sources)
            result.push_back(xml_entity_t{string_t(source.name), source.code_point});
        return result;
    }();
    return table;
}

const entity_index_t& entity_index_by_code_point() {
    static const entity_index_t index = build_index(entity_index_t::by_code_point);
    return index;
}

const entity_index_t& entity_index_by_name() {
    static const entity_index_t index = build_index(entity_index_t::by_name);
    return index;
}

// Returns an iterator into the code point index, or that index's end. Compare it only with
// entity_index_by_code_point().end(), as the name index is a separate container.
entity_index_t::const_iterator find_entity_by_code_point(std::uint32_t code_point) {
    const entity_index_t& index = entity_index_by_code_point();
    entity_index_t::const_iterator found = std::lower_bound(
        index.begin(), index.end(), code_point,
        [](const xml_entity_t* e, std::uint32_t c) { return e->code_point < c; });
    // The search stops at the first code point not below the wanted one: 128 lands on nbsp at 160,
    // so equality must be checked.
    if (found == index.end() || (*found)->code_point != code_point) return index.end();
    return found;
}

entity_index_t::const_iterator find_entity_by_name(const string_t& name) {
    return find_by_name(name.begin(), name.end());
}

// The reference points at the name inside the static table and stays good until the table is
// destroyed at exit. A code point without a name throws, so callers that expect gaps should use
// find_entity_by_code_point.
const string_t& entity_name_from_code_point(std::uint32_t code_point) {
    entity_index_t::const_iterator found = find_entity_by_code_point(code_point);
    if (found == entity_index_by_code_point().end()) throw std::range_error("code point not found");
    return (*found)->name;
}

// Expects the bare reference, such as eacute or #xE9, both giving 233. With the ampersand or
// semicolon left on a name, the search fails and throws.
std::uint32_t entity_code_point(const string_t& reference) {
    return code_point_of(reference.begin(), reference.end());
}

namespace {

// Each coder is one walk over its source that hands the pieces of the result to a sink: a
// first walk with a measuring sink gives the result's size, which is charged to the copy
// meter (value/work_meter.hpp) before the second walk writes it into a block of exactly
// that size. A refused result allocates nothing.
struct measure_t {
    std::size_t size = 0;
    void operator()(const char* first, const char* last) noexcept { size += static_cast<std::size_t>(last - first); }
};

struct write_t {
    string_t& result;
    void operator()(const char* first, const char* last) { result.append(first, last); }
};

template <typename Sink>
void escape_byte(char byte, Sink& sink) {
    static const char hex[] = "0123456789ABCDEF";
    const unsigned char c = static_cast<unsigned char>(byte);
    entity_index_t::const_iterator found = find_entity_by_code_point(c);
    if (found != entity_index_by_code_point().end()) {
        static const char amp = '&', semicolon = ';';
        sink(&amp, &amp + 1);
        sink((*found)->name.begin(), (*found)->name.end());
        sink(&semicolon, &semicolon + 1);
    } else if (has_numeric_escape(c)) {
        const char reference[] = {'&', '#', 'x', hex[c >> 4], hex[c & 0xF], ';'};
        sink(reference, reference + sizeof(reference));
    } else {
        sink(&byte, &byte + 1);
    }
}

// The escaped size of every byte, so that measuring costs no bisection.
const unsigned char* escaped_sizes() {
    static const struct table_t {
        unsigned char size[256];
        table_t() {
            for (unsigned c = 0; c != 256; ++c) {
                measure_t measure;
                escape_byte(static_cast<char>(static_cast<unsigned char>(c)), measure);
                size[c] = static_cast<unsigned char>(measure.size);
            }
        }
    } table;
    return table.size;
}

template <typename Sink>
void unescape_pieces(const string_t& text, Sink& sink) {
    const char* position = text.begin();
    const char* const end = text.end();
    while (position != end) {
        const char* amp = std::find(position, end, '&');
        sink(position, amp);
        if (amp == end) break;
        const char* semicolon = std::find(amp + 1, end, ';');
        if (semicolon == end) {
            sink(amp, end);
            break;
        }
        const std::uint32_t code_point = code_point_of(amp + 1, semicolon);
        if (code_point < 256) {
            const char byte = static_cast<char>(static_cast<unsigned char>(code_point));
            sink(&byte, &byte + 1);
        }
        position = semicolon + 1;
    }
}

} // namespace

string_t entity_escape(const string_t& text) {
    const unsigned char* const sizes = escaped_sizes();
    std::size_t size = 0;
    for (const char byte : text) size += sizes[static_cast<unsigned char>(byte)];
    charge_value(size);
    string_t result;
    result.reserve(size);
    write_t write{result};
    // A byte whose escaped size is 1 stands for itself: every reference is longer.
    const char* position = text.begin();
    const char* const end = text.end();
    while (position != end) {
        const char* plain = position;
        while (plain != end && sizes[static_cast<unsigned char>(*plain)] == 1) ++plain;
        write(position, plain);
        if (plain == end) break;
        escape_byte(*plain, write);
        position = plain + 1;
    }
    return result;
}

// The measuring walk meets a reference that names no entity first, so that failure, too,
// comes before anything is charged or allocated.
string_t entity_unescape(const string_t& text) {
    measure_t measure;
    unescape_pieces(text, measure);
    charge_value(measure.size);
    string_t result;
    result.reserve(measure.size);
    write_t write{result};
    unescape_pieces(text, write);
    return result;
}

// Uses the same two tests as entity_escape, so false means that escaping would return the text
// unchanged.
bool needs_entity_escape(const string_t& text) {
    const entity_index_t::const_iterator none = entity_index_by_code_point().end();
    for (const char byte : text) {
        const unsigned char c = static_cast<unsigned char>(byte);
        if (has_numeric_escape(c) || find_entity_by_code_point(c) != none) return true;
    }
    return false;
}

// Checks only the shape, not the name, so entity_unescape may still throw on a text that gives
// true.
bool needs_entity_unescape(const string_t& text) {
    const char* amp = std::find(text.begin(), text.end(), '&');
    // Looking behind the first ampersand is enough: a semicolon that follows a later one follows
    // the first one too. A semicolon before it, as in a;b&c, does not count.
    return amp != text.end() && std::find(amp + 1, text.end(), ';') != text.end();
}

} // namespace vantle
