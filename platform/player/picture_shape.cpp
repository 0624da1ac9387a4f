#include "player/frame_presenter.h"

namespace player {

RECT FitRect(const RECT& client, SIZE video) noexcept {
  const LONG width = client.right - client.left;
  const LONG height = client.bottom - client.top;
  if (width <= 0 || height <= 0 || video.cx <= 0 || video.cy <= 0) return RECT{client.left, client.top, client.left, client.top};
  LONG fit_width = width;
  LONG fit_height = static_cast<LONG>(static_cast<long long>(width) * video.cy / video.cx);
  if (fit_height > height) {
    fit_height = height;
    fit_width = static_cast<LONG>(static_cast<long long>(height) * video.cx / video.cy);
  }
  const LONG left = client.left + (width - fit_width) / 2;
  const LONG top = client.top + (height - fit_height) / 2;
  return RECT{left, top, left + fit_width, top + fit_height};
}

PictureShape ShapeOf(SIZE native, SIZE pixel_aspect, int rotation) noexcept {
  PictureShape shape;
  if (native.cx <= 0 || native.cy <= 0) return shape;
  rotation = ((rotation % 360) + 360) % 360;
  shape.rotation = rotation == 90 || rotation == 180 || rotation == 270 ? rotation : 0;
  LONG width = native.cx;
  const LONG height = native.cy;
  // Widen (or narrow) by the sample aspect; the height stays the decoded one.
  if (pixel_aspect.cx > 0 && pixel_aspect.cy > 0 && pixel_aspect.cx != pixel_aspect.cy) {
    const long long wide = (static_cast<long long>(width) * pixel_aspect.cx + pixel_aspect.cy / 2) / pixel_aspect.cy;
    if (wide > 0 && wide <= 65536) width = static_cast<LONG>(wide);
  }
  const bool sideways = shape.rotation == 90 || shape.rotation == 270;
  shape.display = sideways ? SIZE{height, width} : SIZE{width, height};
  return shape;
}

SIZE PixelAspectOf(SIZE native, SIZE picture_aspect) noexcept {
  if (native.cx <= 0 || native.cy <= 0 || picture_aspect.cx <= 0 || picture_aspect.cy <= 0) return SIZE{0, 0};
  // picture = native * pixel, so pixel = picture.x * native.cy : picture.y * native.cx.
  long long x = static_cast<long long>(picture_aspect.cx) * native.cy;
  long long y = static_cast<long long>(picture_aspect.cy) * native.cx;
  for (long long a = x, b = y; b != 0;) {
    const long long t = a % b;
    a = b;
    b = t;
    if (b == 0) {
      x /= a;
      y /= a;
    }
  }
  if (x <= 0 || y <= 0 || x > 65535 || y > 65535) return SIZE{0, 0};
  return SIZE{static_cast<LONG>(x), static_cast<LONG>(y)};
}

}  // namespace player
