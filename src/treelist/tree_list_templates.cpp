#include "treelist/tree_list_templates.h"

#include "duilib/control.h"
#include "duilib/dialog_builder.h"
#include "duilib/dpi.h"
#include "duilib/ui_defs.h"
#include "treelist/row_controls.h"

namespace DuiLib {

CTreeListUITemplateInfo::CTreeListUITemplateInfo(std::wstring name, std::unique_ptr<CControlUI> control) noexcept
    : m_sName(std::move(name)), m_pControl(std::move(control)) {}

CTreeListUITemplateInfo::~CTreeListUITemplateInfo() = default;

CTreeListUITemplateMgr::CTreeListUITemplateMgr() = default;

CTreeListUITemplateMgr::~CTreeListUITemplateMgr() = default;

CControlUI* CTreeListUITemplateMgr::CreateTemplateControl(const std::wstring& name) {
  const std::wstring key = ToLower(name);
  if (key.empty()) return nullptr;
  CControlUI* control = nullptr;
  if (auto it = builders_.find(key); it != builders_.end()) {
    control = it->second->Create(m_pBuildCallback, m_pBuildManager, nullptr);
  } else {
    auto builder = std::make_unique<CDialogBuilder>();
    control = builder->Create(name.c_str(), nullptr, m_pBuildCallback, m_pBuildManager, nullptr);
    if (control) builders_.emplace(key, std::move(builder));
  }
  // A build manager scales the lengths as they are read; without one they
  // are still the layout's 96-DPI numbers.
  if (control && !m_pBuildManager && dpi_ != kDefaultDpi) control->RescaleDpi(kDefaultDpi, dpi_);
  return control;
}

void CTreeListUITemplateMgr::SetDpi(int dpi) {
  if (dpi <= 0 || dpi == dpi_) return;
  for (auto& [name, prototype] : prototypes_) prototype->RescaleDpi(dpi_, dpi);
  for (auto& [name, registry] : instances_)
    for (auto& [control, info] : registry) control->RescaleDpi(dpi_, dpi);
  dpi_ = dpi;
}

CControlUI* CTreeListUITemplateMgr::GetPrototype(const std::wstring& name) {
  if (auto it = prototypes_.find(name); it != prototypes_.end()) return it->second.get();
  CControlUI* control = CreateTemplateControl(name);
  if (!control) return nullptr;
  prototypes_.emplace(name, std::unique_ptr<CControlUI>(control));
  return control;
}

CTreeListUITemplateInfo* CTreeListUITemplateMgr::AcquireInstance(const std::wstring& name) {
  // Every row is a fresh control tree; rows are never recycled.
  std::unique_ptr<CControlUI> control(CreateTemplateControl(name));
  if (!control) return nullptr;
  CControlUI* root = control.get();
  CAutoRefPtr<CTreeListUITemplateInfo> info(new CTreeListUITemplateInfo(name, std::move(control)));
  instances_[name][root] = info;
  root->SetVisible(true);
  root->SetInternVisible(true);
  return info.get();
}

bool CTreeListUITemplateMgr::ReleaseInstance(CTreeListUITemplateInfo* info) {
  if (!info) return false;
  auto registry = instances_.find(info->m_sName);
  if (registry == instances_.end()) return false;
  auto entry = registry->second.find(info->GetControl());
  if (entry == registry->second.end()) return false;
  if (!entry->second) return true;
  CAutoRefPtr<CTreeListUITemplateInfo> keep(info);
  registry->second.erase(entry);
  // The controls no longer name a node: input that still reaches one maps to
  // no row.
  ForEachRowControl(info->GetControl(), [](CControlUI* c) { c->SetInt64Data(0); });
  info->GetControl()->ReleaseTemplate();
  return true;
}

std::size_t CTreeListUITemplateMgr::GetLiveRowCount() const noexcept {
  std::size_t count = 0;
  for (const auto& [name, registry] : instances_) count += registry.size();
  return count;
}

std::size_t CTreeListUITemplateMgr::GetLiveRowCount(const std::wstring& name) const {
  auto it = instances_.find(name);
  return it == instances_.end() ? 0 : it->second.size();
}

}  // namespace DuiLib
