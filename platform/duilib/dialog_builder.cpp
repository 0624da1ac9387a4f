#include "duilib/dialog_builder.h"

#include <windows.h>

#include <pugixml.hpp>

#include <atomic>
#include <mutex>
#include <unordered_map>

#include "base/logging.h"
#include "duilib/button.h"
#include "duilib/container.h"
#include "duilib/edit.h"
#include "duilib/notice.h"
#include "duilib/label.h"
#include "duilib/list.h"
#include "duilib/paint_manager.h"
#include "duilib/scrollbar.h"
#include "duilib/skin_path.h"

namespace DuiLib {

namespace {

bool IsResourceElement(std::wstring_view name) {
  return EqualsNoCase(name, L"Font") || EqualsNoCase(name, L"Default") || EqualsNoCase(name, L"Image");
}

// Layout files parsed so far, by resolved path; an entry is used again only
// while the file's size and write time are unchanged.
struct ParsedFile {
  FILETIME written{};
  ULONGLONG size = 0;
  std::shared_ptr<const pugi::xml_document> document;
};

std::mutex g_parsed_mutex;
std::unordered_map<std::wstring, ParsedFile>& ParsedFiles() {
  static std::unordered_map<std::wstring, ParsedFile> files;
  return files;
}
std::atomic<int> g_file_parses{0};

bool StampOf(const std::wstring& path, FILETIME* written, ULONGLONG* size) {
  WIN32_FILE_ATTRIBUTE_DATA info{};
  if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &info)) return false;
  *written = info.ftLastWriteTime;
  *size = (static_cast<ULONGLONG>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  return true;
}

std::shared_ptr<const pugi::xml_document> KeptDocument(const std::wstring& path, const FILETIME& written,
                                                       ULONGLONG size) {
  std::lock_guard<std::mutex> hold(g_parsed_mutex);
  auto it = ParsedFiles().find(path);
  if (it == ParsedFiles().end() || it->second.size != size ||
      ::CompareFileTime(&it->second.written, &written) != 0) {
    return nullptr;
  }
  return it->second.document;
}

void KeepDocument(const std::wstring& path, const FILETIME& written, ULONGLONG size,
                  std::shared_ptr<const pugi::xml_document> document) {
  std::lock_guard<std::mutex> hold(g_parsed_mutex);
  ParsedFiles()[path] = ParsedFile{written, size, std::move(document)};
}

}  // namespace

int CDialogBuilder::FileParseCountForTesting() noexcept { return g_file_parses.load(); }

CDialogBuilder::CDialogBuilder() = default;
CDialogBuilder::~CDialogBuilder() = default;

CControlUI* CDialogBuilder::CreateBuiltinControl(const wchar_t* pstrClass) {
  if (!pstrClass) return nullptr;
  const std::wstring_view name(pstrClass);
  // The caller owns what is returned; controls are deleted by their parent.
  if (EqualsNoCase(name, L"Control")) return new CControlUI;
  if (EqualsNoCase(name, L"Container")) return new CContainerUI;
  if (EqualsNoCase(name, L"VerticalLayout")) return new CVerticalLayoutUI;
  if (EqualsNoCase(name, L"HorizontalLayout")) return new CHorizontalLayoutUI;
  if (EqualsNoCase(name, L"Label")) return new CLabelUI;
  if (EqualsNoCase(name, L"Text")) return new CTextUI;
  if (EqualsNoCase(name, L"Button")) return new CButtonUI;
  if (EqualsNoCase(name, L"Option")) return new COptionUI;
  if (EqualsNoCase(name, L"Edit")) return new CEditUI;
  if (EqualsNoCase(name, L"ScrollBar")) return new CScrollBarUI;
  if (EqualsNoCase(name, L"List")) return new CListUI;
  if (EqualsNoCase(name, L"ListContainerElement")) return new CListContainerElementUI;
  if (EqualsNoCase(name, L"Notice")) return new CNoticeUI;
  return nullptr;
}

bool CDialogBuilder::Load(const wchar_t* xml) {
  m_bLoaded = false;
  m_sSource = xml;
  m_doc.reset();
  auto document = std::make_shared<pugi::xml_document>();
  pugi::xml_parse_result result;
  std::wstring where;
  FILETIME written{};
  ULONGLONG size = 0;
  bool stamped = false;
  if (xml[0] == L'<') {
    result = document->load_string(xml);
    where = L"inline layout";
  } else {
    where = ResolveSkinFile(xml);
    stamped = StampOf(where, &written, &size);
    if (stamped) {
      if (auto kept = KeptDocument(where, written, size)) {
        m_doc = std::move(kept);
        m_bLoaded = true;
        return true;
      }
    }
    ++g_file_parses;
    result = document->load_file(where.c_str());
  }
  if (!result) {
    LOG_ERROR_MSG(L"Layout not read: " + where + L" (" + DescribeParseError(result) + L" at offset " +
                  std::to_wstring(result.offset) + L")");
    m_sSource.clear();
    return false;
  }
  if (!document->document_element()) {
    LOG_ERROR_MSG(L"Layout has no element: " + where);
    m_sSource.clear();
    return false;
  }
  if (stamped) KeepDocument(where, written, size, document);
  m_doc = std::move(document);
  m_bLoaded = true;
  return true;
}

std::wstring CDialogBuilder::DescribeParseError(const pugi::xml_parse_result& result) {
  const char* text = result.description();
  std::wstring out;
  for (const char* p = text; p && *p; ++p) out += static_cast<wchar_t>(static_cast<unsigned char>(*p));
  return out;
}

CControlUI* CDialogBuilder::Create(const wchar_t* xml, const wchar_t*, IDialogBuilderCallback* pCallback,
                                   CPaintManagerUI* pManager, CControlUI* pParent) {
  if (!xml || !*xml) {
    LOG_ERROR_MSG(L"Layout name is empty");
    return nullptr;
  }
  if (!m_bLoaded || m_sSource != xml) {
    if (!Load(xml)) return nullptr;
  }
  return Create(pCallback, pManager, pParent);
}

CControlUI* CDialogBuilder::Create(IDialogBuilderCallback* pCallback, CPaintManagerUI* pManager, CControlUI* pParent) {
  if (!m_bLoaded || !m_doc) {
    LOG_ERROR_MSG(L"Layout builder has no document");
    return nullptr;
  }
  m_pCallback = pCallback;
  const pugi::xml_node root = m_doc->document_element();
  CControlUI* first = nullptr;
  if (EqualsNoCase(root.name(), L"Window")) {
    if (pManager) ApplyWindowAttributes(root, pManager);
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element || IsResourceElement(child.name())) continue;
      CControlUI* built = Parse(child, pParent, pManager);
      if (built && !first) {
        first = built;
        if (!pParent) break;  // without a parent only the first control is kept
      }
    }
  } else {
    first = Parse(root, pParent, pManager);
  }
  if (!first) LOG_ERROR_MSG(L"Layout built no control: " + m_sSource.substr(0, 200));
  return first;
}

void CDialogBuilder::ApplyWindowAttributes(const pugi::xml_node& window, CPaintManagerUI* pm) {
  SIZE sz{};
  RECT rc{};
  DWORD color = 0;
  for (const pugi::xml_attribute& a : window.attributes()) {
    const std::wstring_view name = a.name();
    const std::wstring_view value = a.value();
    // Lengths are for 96 DPI; the window's DPI scales them.
    if (name == L"size") {
      if (ParseSize(value, sz)) {
        sz = pm->Scale(sz);
        pm->SetInitSize(sz.cx, sz.cy);
      }
    } else if (name == L"caption") {
      if (ParseRect(value, rc)) pm->SetCaptionRect(pm->Scale(rc));
    } else if (name == L"sizebox") {
      if (ParseRect(value, rc)) pm->SetSizeBox(pm->Scale(rc));
    } else if (name == L"roundcorner") {
      if (ParseSize(value, sz)) {
        sz = pm->Scale(sz);
        pm->SetRoundCorner(sz.cx, sz.cy);
      }
    } else if (name == L"mininfo") {
      if (ParseSize(value, sz)) {
        sz = pm->Scale(sz);
        pm->SetMinInfo(sz.cx, sz.cy);
      }
    } else if (name == L"maxinfo") {
      if (ParseSize(value, sz)) {
        sz = pm->Scale(sz);
        pm->SetMaxInfo(sz.cx, sz.cy);
      }
    } else if (name == L"bkcolor") {
      if (ParseColor(value, color)) pm->SetWindowBkColor(color);
    } else if (name == L"defaultfontcolor") {
      if (ParseColor(value, color)) pm->SetDefaultFontColor(color);
    } else if (name == L"disabledfontcolor") {
      if (ParseColor(value, color)) pm->SetDefaultDisabledColor(color);
    }
  }
  for (pugi::xml_node child = window.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (EqualsNoCase(child.name(), L"Font")) {
      const int id = child.attribute(L"id").as_int(-1);
      const std::wstring face = child.attribute(L"face").as_string(L"Microsoft YaHei");
      const int size = child.attribute(L"size").as_int(12);
      const bool bold = ParseBool(child.attribute(L"bold").as_string());
      const bool underline = ParseBool(child.attribute(L"underline").as_string());
      const bool italic = ParseBool(child.attribute(L"italic").as_string());
      const std::wstring key = child.attribute(L"name").as_string();
      if (id >= 0) pm->AddFont(id, face, size, bold, underline, italic, key);
      if (ParseBool(child.attribute(L"default").as_string())) pm->SetDefaultFont(face, size, bold, underline, italic);
    } else if (EqualsNoCase(child.name(), L"Default")) {
      const std::wstring_view name = child.attribute(L"name").as_string();
      if (!name.empty()) pm->AddDefaultAttributeList(name, child.attribute(L"value").as_string());
    }
  }
}

CControlUI* CDialogBuilder::Parse(const pugi::xml_node& node, CControlUI* pParent, CPaintManagerUI* pManager) {
  const std::wstring className = node.name();
  CControlUI* control = nullptr;
  if (m_pCallback) control = m_pCallback->CreateControl(className.c_str());
  if (!control) control = CreateBuiltinControl(className.c_str());
  if (!control) {
    LOG_ERROR_MSG(L"Unknown control class in layout: " + className);
    return nullptr;
  }
  // The manager is known while attributes apply (fonts, sizes); Init runs
  // later, when the tree is attached to the window.
  if (pManager) control->SetManager(pManager, nullptr, false);
  if (pManager) {
    const std::wstring defaults = pManager->GetDefaultAttributeList(className);
    if (!defaults.empty()) control->ApplyAttributeList(defaults);
  }
  for (const pugi::xml_attribute& a : node.attributes()) control->SetAttribute(a.name(), a.value());

  auto* container = static_cast<IContainerUI*>(control->GetInterface(L"IContainer"));
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (!container) {
      LOG_ERROR_MSG(L"Control of class " + className + L" cannot hold " + std::wstring(child.name()));
      continue;
    }
    Parse(child, control, pManager);
  }

  if (pParent) {
    auto* parentContainer = static_cast<IContainerUI*>(pParent->GetInterface(L"IContainer"));
    if (!parentContainer || !parentContainer->Add(control)) {
      LOG_ERROR_MSG(L"Control not added to its parent: " + className);
      delete control;
      return nullptr;
    }
  }
  return control;
}

}  // namespace DuiLib
