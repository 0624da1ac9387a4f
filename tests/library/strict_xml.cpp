#include "strict_xml.h"

#include <windows.h>
#include <msxml2.h>
#include <oleauto.h>

namespace testlib {
namespace {

// DOMDocument60, DOMDocument30 and IXMLDOMDocument, as the platform's docs
// give them.
constexpr GUID kDomDocument60 = {0x88d96a05, 0xf192, 0x11d4, {0xa6, 0x5f, 0x00, 0x40, 0x96, 0x32, 0x51, 0xe5}};
constexpr GUID kDomDocument30 = {0xf5078f32, 0xc551, 0x11d3, {0x89, 0xb9, 0x00, 0x00, 0xf8, 0x1f, 0xe2, 0x21}};
constexpr GUID kIXmlDomDocument = {0x2933bf81, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};

template <class T>
struct Released {
  T* p = nullptr;
  ~Released() {
    if (p) p->Release();
  }
};

}  // namespace

bool ReadsAsStrictXml(const std::wstring& path, std::wstring* reason) {
  reason->clear();
  const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bool well_formed = false;
  {
    Released<IXMLDOMDocument> document;
    for (const GUID& clsid : {kDomDocument60, kDomDocument30}) {
      if (SUCCEEDED(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, kIXmlDomDocument,
                                       reinterpret_cast<void**>(&document.p)))) {
        break;
      }
    }
    if (!document.p) {
      *reason = L"no XML DOM here";
    } else {
      document.p->put_async(VARIANT_FALSE);
      document.p->put_validateOnParse(VARIANT_FALSE);
      document.p->put_resolveExternals(VARIANT_FALSE);
      VARIANT source;
      ::VariantInit(&source);
      source.vt = VT_BSTR;
      source.bstrVal = ::SysAllocString(path.c_str());
      VARIANT_BOOL loaded = VARIANT_FALSE;
      const HRESULT hr = document.p->load(source, &loaded);
      ::VariantClear(&source);
      well_formed = hr == S_OK && loaded == VARIANT_TRUE;
      if (!well_formed) {
        Released<IXMLDOMParseError> error;
        BSTR text = nullptr;
        if (SUCCEEDED(document.p->get_parseError(&error.p)) && error.p &&
            SUCCEEDED(error.p->get_reason(&text)) && text) {
          *reason = text;
        }
        ::SysFreeString(text);
        if (reason->empty()) *reason = L"refused";
      }
    }
  }
  if (SUCCEEDED(com)) ::CoUninitialize();
  return well_formed;
}

}  // namespace testlib
