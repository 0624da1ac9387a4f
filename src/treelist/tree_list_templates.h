#pragma once
// Row templates of the tree list: each row is a control tree built from a
// layout file of the skin. The manager parses a file once, keeps one
// prototype per template for measuring, and registers every live row so it
// can be handed back.

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "treemodel/ref_object.h"

namespace DuiLib {

class CControlUI;
class CDialogBuilder;
class CPaintManagerUI;
class IDialogBuilderCallback;

// One live row: the template it was built from and its root control, which
// the record owns.
class CTreeListUITemplateInfo : public IRefObjectImpl<IRefObject> {
 public:
  CTreeListUITemplateInfo(std::wstring name, std::unique_ptr<CControlUI> control) noexcept;
  ~CTreeListUITemplateInfo() override;

  CControlUI* GetControl() const noexcept { return m_pControl.get(); }

  const std::wstring m_sName;
  const std::unique_ptr<CControlUI> m_pControl;
};

class CTreeListUITemplateMgr {
 public:
  CTreeListUITemplateMgr();
  virtual ~CTreeListUITemplateMgr();
  CTreeListUITemplateMgr(const CTreeListUITemplateMgr&) = delete;
  CTreeListUITemplateMgr& operator=(const CTreeListUITemplateMgr&) = delete;

  // True when the record was a registered live row (or its entry was already
  // empty); false for none or a record this manager does not know.
  virtual bool ReleaseInstance(CTreeListUITemplateInfo* info);
  // A new control tree from the template's layout, or none. The layout is
  // parsed at the first successful build and kept; a failed name is tried
  // again on the next call.
  virtual CControlUI* CreateTemplateControl(const std::wstring& name);

  // The template's prototype, built once and kept while the manager lives.
  CControlUI* GetPrototype(const std::wstring& name);
  // A new live row, held by the manager's registry until ReleaseInstance.
  CTreeListUITemplateInfo* AcquireInstance(const std::wstring& name);

  // Layouts are written for 96 DPI; rows are built at this DPI, and a change
  // rescales the prototypes and every live row.
  void SetDpi(int dpi);
  int GetDpi() const noexcept { return dpi_; }

  // Rows registered now, over all templates or for one.
  std::size_t GetLiveRowCount() const noexcept;
  std::size_t GetLiveRowCount(const std::wstring& name) const;

  // Handed to every build: creates the custom control classes of the
  // layouts (not owned).
  IDialogBuilderCallback* m_pBuildCallback = nullptr;
  // Handed to every build; empty when rows get their window when attached
  // (not owned).
  CPaintManagerUI* m_pBuildManager = nullptr;

 private:
  using Registry = std::map<CControlUI*, CAutoRefPtr<CTreeListUITemplateInfo>>;

  std::map<std::wstring, Registry> instances_;
  std::map<std::wstring, std::unique_ptr<CDialogBuilder>> builders_;  // key: lower-cased name
  std::map<std::wstring, std::unique_ptr<CControlUI>> prototypes_;
  int dpi_ = 96;
};

}  // namespace DuiLib
