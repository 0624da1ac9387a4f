#include "library/xml_sanitize.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(XmlSanitizeTest, ForbiddenCharacterReferencesAreFoundWhereverTheyAre) {
  const struct {
    std::string bytes;
    bool forbidden;
  } cases[] = {
      {"a=\"&#0;\"", true},          {"&#x0;", true},          {"&#1;", true},
      {"&#x1F;", true},              {"&#xD800;", true},       {"&#xDFFF;", true},
      {"&#xFFFE;", true},            {"&#65535;", true},       {"&#x110000;", true},
      {"&#99999999999999999999;", true},  // does not wrap round to an allowed one
      {"&#x100000000000000041;", true},
      {"&#9;&#10;&#13;&#x20;&#xD7FF;&#xE000;&#xFFFD;&#x10000;&#x10FFFF;", false},
      {"&#65;", false},              {"&#;", false},           {"&#x;", false},
      {"&#0", false},  // not a complete reference: read as text
      {"&#xZ0;", false},             {"plain", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HasForbiddenCharacterReference(c.bytes, false), c.forbidden) << c.bytes;
  }
  // In wide text the reference is found with the zero bytes left out.
  const std::string wide("&\0#\0" "0\0;\0", 8);
  EXPECT_TRUE(HasForbiddenCharacterReference(wide, true));
}

TEST(XmlSanitizeTest, CharactersAndNamesFollowXml10) {
  const std::wstring pair = L"\xD83C\xDFAC";  // U+1F3AC, a whole surrogate pair
  EXPECT_EQ(XmlCharactersOnly(L"a\x0001\tb\xD800" L"c\xDC00\xFFFE\xFFFF" + pair + L"\n\r"),
            L"a\tbc" + pair + L"\n\r");
  EXPECT_FALSE(HasNonXmlCharacters(L"影片 " + pair));
  EXPECT_TRUE(HasNonXmlCharacters(std::wstring(1, L'\xDBFF')));

  for (const wchar_t* name : {L"Root", L"_a", L"a-b.c", L"a:b", L"影片", L"\x00C0\x00B7"}) {
    EXPECT_TRUE(IsXmlName(name)) << name;
  }
  for (const wchar_t* name : {L"", L"1a", L"-a", L".a", L"a b", L"a\x00D7", L"\x00B7" L"a", L"a\xFFFE"}) {
    EXPECT_FALSE(IsXmlName(name)) << name;
  }
}

}  // namespace
