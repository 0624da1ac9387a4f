#pragma once
// What XML 1.0 allows, and making a leniently read document one that every
// strict XML 1.0 reader accepts. The play-list reader is lenient (a file
// edited by hand or by another tool still opens); the writer must not pass on
// what it tolerated.

#include <string>
#include <string_view>

#include <pugixml.hpp>

// XML 1.0's Char production: tab, line feed, carriage return, U+0020-U+D7FF,
// U+E000-U+FFFD and U+10000-U+10FFFF.
constexpr bool IsXmlChar(char32_t c) noexcept {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// True when the UTF-16 text holds something XML 1.0 cannot carry: a control
// character other than tab, line feed and carriage return, an unpaired
// surrogate, U+FFFE or U+FFFF.
bool HasNonXmlCharacters(std::wstring_view text) noexcept;
// The text without those characters.
std::wstring XmlCharactersOnly(std::wstring_view text);

// XML 1.0's Name production (fifth edition).
bool IsXmlName(std::wstring_view name) noexcept;

// True when the file's bytes hold a character reference to a character XML
// 1.0 forbids ("&#0;", "&#xD800;", "&#x110000;"): a lenient reader turns it
// into a cut or garbled text. Works on any ASCII-compatible encoding; wide
// (UTF-16/32) text is looked at with its zero bytes left out.
bool HasForbiddenCharacterReference(std::string_view bytes, bool wide) noexcept;

// Brings a leniently parsed document to what a strict reader accepts: the
// first element named top (else the first element) stays the only top-level
// element; stray top-level text, a second document type and one that is more
// than a plain name go; elements and attributes whose names XML forbids go;
// of attributes with the same name the first stays; characters XML forbids
// are dropped; comments and processing instructions are mended or dropped;
// declarations go (the writer writes its own). True when anything besides a
// top-level declaration was changed: the read lost something. With
// characters_checked the caller vouches that no text holds a character XML
// forbids (the bytes it was parsed from were plain), so texts are not
// searched for them.
bool MakeWellFormed(pugi::xml_document& document, const wchar_t* top, bool characters_checked = false);
