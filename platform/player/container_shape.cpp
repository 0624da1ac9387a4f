#include "player/container_shape.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/scoped_handle.h"

namespace player {
namespace {

constexpr int kMaxDepth = 8;
constexpr uint64_t kMaxSmallBox = 1 << 16;  // headers and sample entries are small

uint32_t Be32(const uint8_t* p) noexcept {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

class BoxReader {
 public:
  explicit BoxReader(HANDLE file) : file_(file) {}

  bool Read(uint64_t at, void* out, DWORD size) const noexcept {
    LARGE_INTEGER position;
    position.QuadPart = static_cast<LONGLONG>(at);
    DWORD read = 0;
    return SetFilePointerEx(file_, position, nullptr, FILE_BEGIN) && ReadFile(file_, out, size, &read, nullptr) &&
           read == size;
  }
  // The box at |at| (ending by |end|): its type, payload start and end.
  bool Header(uint64_t at, uint64_t end, uint32_t* type, uint64_t* payload, uint64_t* box_end) const noexcept {
    uint8_t head[16];
    if (at + 8 > end || !Read(at, head, 8)) return false;
    uint64_t size = Be32(head);
    *type = Be32(head + 4);
    *payload = at + 8;
    if (size == 1) {
      if (!Read(at + 8, head + 8, 8)) return false;
      size = (uint64_t{Be32(head + 8)} << 32) | Be32(head + 12);
      *payload = at + 16;
    } else if (size == 0) {
      size = end - at;
    }
    if (size < *payload - at || at + size > end) return false;
    *box_end = at + size;
    return true;
  }
  bool Small(uint64_t from, uint64_t to, std::vector<uint8_t>& out) const {
    if (to < from || to - from > kMaxSmallBox) return false;
    out.resize(static_cast<size_t>(to - from));
    return out.empty() || Read(from, out.data(), static_cast<DWORD>(out.size()));
  }

 private:
  HANDLE file_;
};

constexpr uint32_t Tag(const char (&name)[5]) {
  return (uint32_t(uint8_t(name[0])) << 24) | (uint32_t(uint8_t(name[1])) << 16) | (uint32_t(uint8_t(name[2])) << 8) |
         uint32_t(uint8_t(name[3]));
}

struct Track {
  bool video = false;
  int rotation = 0;
  SIZE pixel_aspect{0, 0};
};

int RotationOfMatrix(const uint8_t* matrix) noexcept {
  // a b u / c d v / x y w, a..d in 16.16: the picture is turned by atan2(b, a).
  const double a = static_cast<int32_t>(Be32(matrix));
  const double b = static_cast<int32_t>(Be32(matrix + 4));
  const long degrees = std::lround(std::atan2(b, a) * 180.0 / 3.14159265358979323846);
  const int turn = static_cast<int>(((degrees % 360) + 360) % 360);
  return turn == 90 || turn == 180 || turn == 270 ? turn : 0;
}

// Looks into the sample descriptions for a 'pasp' box.
void ReadSampleDescriptions(const BoxReader& reader, uint64_t from, uint64_t to, Track& track) {
  std::vector<uint8_t> stsd;
  if (!reader.Small(from, to, stsd) || stsd.size() < 8) return;
  // stsd: version/flags, count, then sample entries; a visual entry has 78
  // bytes before its own boxes.
  size_t at = 8;
  if (at + 8 > stsd.size()) return;
  const size_t entry_end = std::min<size_t>(stsd.size(), at + Be32(&stsd[at]));
  for (size_t box = at + 8 + 78; box + 8 <= entry_end;) {
    const uint32_t size = Be32(&stsd[box]);
    if (size < 8 || box + size > entry_end) break;
    if (Be32(&stsd[box + 4]) == Tag("pasp") && size >= 16) {
      const uint32_t x = Be32(&stsd[box + 8]), y = Be32(&stsd[box + 12]);
      if (x > 0 && y > 0 && x <= 65535 && y <= 65535) track.pixel_aspect = SIZE{LONG(x), LONG(y)};
    }
    box += size;
  }
}

void Walk(const BoxReader& reader, uint64_t from, uint64_t to, int depth, Track& track, std::vector<Track>& tracks) {
  if (depth > kMaxDepth) return;
  for (uint64_t at = from; at < to;) {
    uint32_t type = 0;
    uint64_t payload = 0, end = 0;
    if (!reader.Header(at, to, &type, &payload, &end)) return;
    if (type == Tag("moov") || type == Tag("mdia") || type == Tag("minf") || type == Tag("stbl")) {
      Walk(reader, payload, end, depth + 1, track, tracks);
    } else if (type == Tag("trak")) {
      Track own;
      Walk(reader, payload, end, depth + 1, own, tracks);
      tracks.push_back(own);
    } else if (type == Tag("tkhd")) {
      std::vector<uint8_t> tkhd;
      if (reader.Small(payload, end, tkhd) && !tkhd.empty()) {
        const size_t matrix = tkhd[0] == 1 ? 52 : 40;  // after the version's times and fields
        if (tkhd.size() >= matrix + 36) track.rotation = RotationOfMatrix(&tkhd[matrix]);
      }
    } else if (type == Tag("hdlr")) {
      uint8_t handler[12];
      if (end - payload >= 12 && reader.Read(payload, handler, 12)) track.video = Be32(handler + 8) == Tag("vide");
    } else if (type == Tag("stsd")) {
      ReadSampleDescriptions(reader, payload, end, track);
    }
    at = end;
  }
}

}  // namespace

ContainerShape ReadContainerShape(const std::wstring& path) noexcept {
  ContainerShape shape;
  base::win::ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (!file.valid() || !GetFileSizeEx(file.get(), &size)) return shape;
  try {
    BoxReader reader(file.get());
    uint8_t flv[5];
    if (reader.Read(0, flv, sizeof(flv)) && std::memcmp(flv, "FLV", 3) == 0) {
      shape.flv_with_video = (flv[4] & 0x01) != 0;  // the header's video flag
      return shape;
    }
    Track top;
    std::vector<Track> tracks;
    Walk(reader, 0, static_cast<uint64_t>(size.QuadPart), 0, top, tracks);
    for (const Track& track : tracks) {
      if (!track.video) continue;
      shape.rotation = track.rotation;
      shape.pixel_aspect = track.pixel_aspect;
      break;
    }
  } catch (...) {
    return ContainerShape{};
  }
  return shape;
}

}  // namespace player
