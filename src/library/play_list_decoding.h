#pragma once
// Turning the bytes of a play-list file into a document: in the encoding the
// file declares (byte-order mark, declaration, or UTF-8), telling whether it
// could be read without loss, and refusing structures nested absurdly deep.

#include <vector>

#include <pugixml.hpp>

// Elements nested deeper than this below the top element make a file unusable
// (the program's own elements lie two levels deep).
inline constexpr int kMaxNestingBelowTop = 64;

struct PlayListParse {
  // Parsed, with a top element, nested within the bound.
  bool usable = false;
  // Every byte was read as what it stands for; otherwise some were dropped
  // or replaced, and the original must be kept before it is written over.
  bool lossless = true;
};

// The document comes out as a strict XML 1.0 reader would accept it, with
// the first element named top as its only top-level element; whatever that
// cost makes the read lossy.
PlayListParse ParsePlayListBytes(const std::vector<char>& bytes, unsigned parse_options, const wchar_t* top,
                                 pugi::xml_document* document);

// True when no element lies more than kMaxNestingBelowTop levels below the
// document's top element.
bool NestingWithinBound(const pugi::xml_document& document) noexcept;
