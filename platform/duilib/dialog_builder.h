#pragma once
// CDialogBuilder: builds a control tree from a skin XML layout. A parsed
// file is kept for the whole process, so building it again, from this
// builder or another, does not parse it again unless the file changed.

#include <memory>
#include <string>

#include "duilib/ui_defs.h"

namespace pugi {
class xml_document;
class xml_node;
struct xml_parse_result;
}  // namespace pugi

namespace DuiLib {

class CDialogBuilder {
 public:
  CDialogBuilder();
  ~CDialogBuilder();
  CDialogBuilder(const CDialogBuilder&) = delete;
  CDialogBuilder& operator=(const CDialogBuilder&) = delete;

  // xml is a file name (relative names are looked up in the skin folder
  // first, then as given) or, when it begins with '<', the XML text itself.
  // type is accepted for callers that name a source kind ("xml"); any value
  // reads the same. Null (and a logged error) when nothing can be built.
  CControlUI* Create(const wchar_t* xml, const wchar_t* type = nullptr, IDialogBuilderCallback* pCallback = nullptr,
                     CPaintManagerUI* pManager = nullptr, CControlUI* pParent = nullptr);
  // Builds again from the document this builder already holds.
  CControlUI* Create(IDialogBuilderCallback* pCallback = nullptr, CPaintManagerUI* pManager = nullptr,
                     CControlUI* pParent = nullptr);

  bool HasDocument() const noexcept { return m_bLoaded; }
  // Creates a control of a class the toolkit knows ("Button", "VerticalLayout" ...).
  static CControlUI* CreateBuiltinControl(const wchar_t* pstrClass);
  // How many times a layout file has been parsed in this process.
  static int FileParseCountForTesting() noexcept;

 private:
  bool Load(const wchar_t* xml);
  static std::wstring DescribeParseError(const pugi::xml_parse_result& result);
  CControlUI* Parse(const pugi::xml_node& node, CControlUI* pParent, CPaintManagerUI* pManager);
  void ApplyWindowAttributes(const pugi::xml_node& window, CPaintManagerUI* pManager);

  std::shared_ptr<const pugi::xml_document> m_doc;
  std::wstring m_sSource;
  IDialogBuilderCallback* m_pCallback = nullptr;
  bool m_bLoaded = false;
};

}  // namespace DuiLib
