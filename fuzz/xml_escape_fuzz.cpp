// Fuzz target: the XML escaping of both XML formats, on arbitrary bytes.
//
// The escaped text must be well-formed XML 1.0 character data and attribute
// content: valid UTF-8 of characters XML allows, no raw markup character,
// and every ampersand the start of one of the five entities. libxml2 must
// parse it inside an element and an attribute and read back the same text.
// Bytes XML cannot carry become the four characters \xNN; everything else is
// the input with the five entities in place. In an attribute, tab, newline
// and carriage return are character references besides, so that libxml2
// reads the attribute back exactly, without XML's white space rule.
#include <orvex/test/utils/xml_printer.hpp>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

using orvex::unit_test::const_string;

namespace {

[[noreturn]] void fail(char const* what, std::string const& text)
{
    std::fprintf(stderr, "xml_escape_fuzz: %s\nescaped text: [%s]\n", what, text.c_str());
    std::abort();
}

// The length of the UTF-8 sequence at s[i] if it encodes a character XML 1.0
// allows, else 0.
std::size_t xml_char_at(std::string const& s, std::size_t i)
{
    unsigned char const lead = static_cast<unsigned char>(s[i]);
    std::size_t len;
    unsigned long cp;
    if(lead < 0x80) {
        len = 1;
        cp = lead;
    } else if((lead & 0xE0) == 0xC0) {
        len = 2;
        cp = lead & 0x1F;
    } else if((lead & 0xF0) == 0xE0) {
        len = 3;
        cp = lead & 0x0F;
    } else if((lead & 0xF8) == 0xF0) {
        len = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    if(s.size() - i < len)
        return 0;
    for(std::size_t k = 1; k < len; ++k) {
        unsigned char const c = static_cast<unsigned char>(s[i + k]);
        if((c & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    unsigned long const shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if(len > 1 && cp < shortest[len])
        return 0;
    bool const allowed = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF)
                         || (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
    return allowed ? len : 0;
}

char const* entity_of(char c)
{
    switch(c) {
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '&':
        return "&amp;";
    case '\'':
        return "&apos;";
    case '"':
        return "&quot;";
    default:
        return nullptr;
    }
}

// What the escaping must write for the input.
std::string expected_escape(std::string const& in)
{
    std::string out;
    for(std::size_t i = 0; i < in.size();) {
        if(char const* entity = entity_of(in[i])) {
            out += entity;
            ++i;
        } else if(std::size_t const len = xml_char_at(in, i)) {
            out.append(in, i, len);
            i += len;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof(hex), "\\x%02X", static_cast<unsigned char>(in[i]));
            out += hex;
            ++i;
        }
    }
    return out;
}

// Checks that text is well-formed character data and attribute content
// (between double quotes), and returns it with the entities replaced.
std::string check_well_formed(std::string const& text)
{
    std::string decoded;
    for(std::size_t i = 0; i < text.size();) {
        char const c = text[i];
        if(c == '<' || c == '>' || c == '"' || c == '\'')
            fail("raw markup character", text);
        if(c == '&') {
            static char const* const names[] = {"&lt;", "&gt;", "&amp;", "&apos;", "&quot;"};
            static char const values[] = {'<', '>', '&', '\'', '"'};
            std::size_t k = 0;
            while(k < 5 && text.compare(i, std::strlen(names[k]), names[k]) != 0)
                ++k;
            if(k == 5)
                fail("ampersand that starts no entity", text);
            decoded += values[k];
            i += std::strlen(names[k]);
            continue;
        }
        std::size_t const len = xml_char_at(text, i);
        if(len == 0)
            fail("byte that is no XML character", text);
        decoded.append(text, i, len);
        i += len;
    }
    return decoded;
}

// XML's end-of-line handling of character data.
std::string as_parsed(std::string const& decoded)
{
    std::string out;
    for(std::size_t i = 0; i < decoded.size(); ++i) {
        char c = decoded[i];
        if(c == '\r') {
            if(i + 1 < decoded.size() && decoded[i + 1] == '\n')
                ++i;
            c = '\n';
        }
        out += c;
    }
    return out;
}

// The attribute form of escaped text: tab, newline and carriage return as
// character references.
std::string as_attribute(std::string const& escaped)
{
    std::string out;
    for(char c : escaped)
        out += c == '\t'   ? std::string("&#9;")
               : c == '\n' ? std::string("&#10;")
               : c == '\r' ? std::string("&#13;")
                           : std::string(1, c);
    return out;
}

void ignore_xml_error(void*, char const*, ...)
{}

void check_with_libxml2(std::string const& escaped, std::string const& attribute_text, std::string const& decoded)
{
    std::string const doc_text = "<a b=\"" + attribute_text + "\">" + escaped + "</a>";
    xmlDocPtr doc = xmlReadMemory(doc_text.data(), static_cast<int>(doc_text.size()), "escaped.xml", "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
    if(!doc)
        fail("libxml2 does not parse the document", doc_text);

    xmlNodePtr root = xmlDocGetRootElement(doc);
    xmlChar* content = xmlNodeGetContent(root);
    xmlChar* attribute = xmlGetProp(root, reinterpret_cast<xmlChar const*>("b"));
    bool const same_content = content && as_parsed(decoded) == reinterpret_cast<char const*>(content);
    bool const same_attribute = attribute && decoded == reinterpret_cast<char const*>(attribute);
    xmlFree(content);
    xmlFree(attribute);
    xmlFreeDoc(doc);

    if(!same_content)
        fail("libxml2 reads other character data", escaped);
    if(!same_attribute)
        fail("libxml2 reads another attribute value", escaped);
}

} // namespace

// The library's single-function adapter refers to this.
int test_main(int, char*[])
{
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    xmlInitParser();
    xmlSetGenericErrorFunc(nullptr, &ignore_xml_error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string const input(reinterpret_cast<char const*>(data), size);

    std::ostringstream from_range;
    orvex::unit_test::print_escaped(from_range, const_string(input.data(), input.size()));
    std::string const escaped = from_range.str();

    std::ostringstream from_string;
    orvex::unit_test::print_escaped(from_string, input);
    if(from_string.str() != escaped)
        fail("std::string and const_string are escaped differently", escaped);

    std::ostringstream attribute_form;
    orvex::unit_test::print_escaped_attribute(attribute_form, input);
    std::string const attribute_text = attribute_form.str();
    if(attribute_text != as_attribute(escaped))
        fail("the attribute form is not the escaped text with tab, newline and carriage return as references",
             attribute_text);

    std::ostringstream printers;
    printers << " b" << orvex::unit_test::attr_value() << input << '|' << orvex::unit_test::pcdata()
             << const_string(input.data(), input.size());
    if(printers.str() != " b=\"" + attribute_text + "\"|" + escaped)
        fail("the attribute and character data printers differ from the escaping functions", printers.str());

    std::string const decoded = check_well_formed(escaped);
    if(escaped != expected_escape(input))
        fail("escaped text is not the input with entities and \\xNN for bytes XML cannot carry", escaped);
    check_with_libxml2(escaped, attribute_text, decoded);
    return 0;
}
