#include "duilib/image_decoder.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <cstring>

#include "base/atomic_file.h"

namespace DuiLib {
namespace {

using Microsoft::WRL::ComPtr;

constexpr UINT kLargestSide = 16384;
constexpr std::size_t kLargestFile = 64u * 1024 * 1024;

std::wstring HresultText(const wchar_t* what, HRESULT hr) {
  wchar_t code[16];
  ::swprintf(code, 16, L"0x%08lX", static_cast<unsigned long>(hr));
  return std::wstring(what) + L" (" + code + L")";
}

// The thread's imaging objects. Asking the factory for a decoder by format
// walks the codec registry each time (tens of milliseconds under some
// systems); a PNG decoder's class object, asked for once, makes decoders
// without that walk, and nearly all skin art is PNG.
class ThreadCodecs {
 public:
  static ThreadCodecs& Get() {
    thread_local ThreadCodecs codecs;
    return codecs;
  }
  IWICImagingFactory* factory() const noexcept { return factory_.Get(); }
  HRESULT status() const noexcept { return status_; }
  ComPtr<IWICBitmapDecoder> NewPngDecoder() const {
    ComPtr<IWICBitmapDecoder> decoder;
    if (png_class_) png_class_->CreateInstance(nullptr, IID_PPV_ARGS(&decoder));
    return decoder;
  }
  ~ThreadCodecs() {
    png_class_.Reset();
    factory_.Reset();
    if (own_com_) ::CoUninitialize();
  }
  ThreadCodecs(const ThreadCodecs&) = delete;
  ThreadCodecs& operator=(const ThreadCodecs&) = delete;

 private:
  ThreadCodecs() {
    // A thread already in either apartment keeps it; one with none joins a
    // single-threaded one for as long as it lives.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    own_com_ = SUCCEEDED(com);
    status_ = ::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory_));
    if (SUCCEEDED(status_)) {
      ::CoGetClassObject(CLSID_WICPngDecoder, CLSCTX_INPROC_SERVER, nullptr, IID_PPV_ARGS(&png_class_));
    }
  }
  bool own_com_ = false;
  HRESULT status_ = E_FAIL;
  ComPtr<IWICImagingFactory> factory_;
  ComPtr<IClassFactory> png_class_;
};

bool IsPng(const std::vector<char>& bytes) noexcept {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() >= sizeof(kSignature) && std::memcmp(bytes.data(), kSignature, sizeof(kSignature)) == 0;
}

}  // namespace

bool DecodeImageFile(const std::wstring& path, DecodedImage* out, std::wstring* reason) {
  std::wstring ignored;
  if (!reason) reason = &ignored;
  ThreadCodecs& codecs = ThreadCodecs::Get();
  if (!codecs.factory()) {
    *reason = HresultText(L"the imaging codecs are not available", codecs.status());
    return false;
  }
  std::vector<char> bytes;
  bool missing = false;
  if (!base::ReadWholeFile(path, &bytes, &missing)) {
    *reason = missing ? L"does not exist" : L"cannot be read";
    return false;
  }
  if (bytes.empty() || bytes.size() > kLargestFile) {
    *reason = L"has no usable size";
    return false;
  }

  ComPtr<IWICStream> stream;
  HRESULT hr = codecs.factory()->CreateStream(&stream);
  if (SUCCEEDED(hr)) {
    hr = stream->InitializeFromMemory(reinterpret_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
  }
  ComPtr<IWICBitmapDecoder> decoder;
  if (SUCCEEDED(hr) && IsPng(bytes)) {
    decoder = codecs.NewPngDecoder();
    if (decoder) hr = decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand);
  }
  if (SUCCEEDED(hr) && !decoder) {
    hr = codecs.factory()->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, &decoder);
  }
  ComPtr<IWICBitmapFrameDecode> frame;
  if (SUCCEEDED(hr)) hr = decoder->GetFrame(0, &frame);
  if (FAILED(hr)) {
    *reason = HresultText(L"is not an image that can be read", hr);
    return false;
  }
  UINT width = 0, height = 0;
  hr = frame->GetSize(&width, &height);
  if (FAILED(hr) || width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) {
    *reason = L"has no usable size";
    return false;
  }
  ComPtr<IWICFormatConverter> converter;
  hr = codecs.factory()->CreateFormatConverter(&converter);
  if (SUCCEEDED(hr)) {
    hr = converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                               WICBitmapPaletteTypeCustom);
  }
  const UINT stride = width * 4;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(stride) * height);
  if (SUCCEEDED(hr)) hr = converter->CopyPixels(nullptr, stride, static_cast<UINT>(pixels.size()), pixels.data());
  if (FAILED(hr)) {
    *reason = HresultText(L"pixels cannot be read", hr);
    return false;
  }
  out->width = width;
  out->height = height;
  out->bgra = std::move(pixels);
  return true;
}

}  // namespace DuiLib
