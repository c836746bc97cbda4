#include "ScreenArea.h"

#include <xcb/damage.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace varkelo {

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> own(T* reply)
{
    return Reply<T>(reply, &std::free);
}

Rectangle clipped(Rectangle area, const xcb_screen_t& screen)
{
    const int right = std::min<int>(area.x + area.width, screen.width_in_pixels);
    const int bottom = std::min<int>(area.y + area.height, screen.height_in_pixels);
    area.x = std::max(area.x, 0);
    area.y = std::max(area.y, 0);
    area.width = right - area.x;
    area.height = bottom - area.y;
    if (area.width <= 0 || area.height <= 0)
        throw std::runtime_error("the area to watch lies outside the screen");
    return area;
}

}  // namespace

ScreenArea::ScreenArea(std::optional<xcb_window_t> window, std::optional<Rectangle> area)
{
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_))
        throw std::runtime_error("cannot connect to the X server named by DISPLAY");
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    readPixelFormat();
    Rectangle chosen{0, 0, screen_->width_in_pixels, screen_->height_in_pixels};
    if (window) {
        const auto geometry = own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, *window), nullptr));
        const auto origin = own(xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, *window, screen_->root, 0, 0), nullptr));
        if (!geometry || !origin)
            throw std::runtime_error("window " + std::to_string(*window) + " does not exist");
        chosen = area.value_or(Rectangle{0, 0, geometry->width, geometry->height});
        chosen.x += origin->dst_x;
        chosen.y += origin->dst_y;
    } else if (area) {
        chosen = *area;
    }
    rectangle_ = clipped(chosen, *screen_);
}

ScreenArea::~ScreenArea() { xcb_disconnect(connection_); }

// Only true-colour screens of 24 or 32 bits in 32-bit pixels, as Xvfb's
// and every current desktop's are; each channel's place comes from the
// root visual's masks.
void ScreenArea::readPixelFormat()
{
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    bool fourBytes = false;
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem; xcb_format_next(&format)) {
        if (format.data->depth == screen_->root_depth)
            fourBytes = format.data->bits_per_pixel == 32;
    }
    if (!fourBytes || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        throw std::runtime_error("the screen's pixels are not 32-bit little-endian words");
    for (auto depth = xcb_screen_allowed_depths_iterator(screen_); depth.rem; xcb_depth_next(&depth)) {
        for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem; xcb_visualtype_next(&visual)) {
            if (visual.data->visual_id != screen_->root_visual)
                continue;
            if (visual.data->_class != XCB_VISUAL_CLASS_TRUE_COLOR || visual.data->bits_per_rgb_value != 8)
                throw std::runtime_error("the screen is not true colour of 8 bits a channel");
            redShift_ = std::countr_zero(visual.data->red_mask);
            greenShift_ = std::countr_zero(visual.data->green_mask);
            blueShift_ = std::countr_zero(visual.data->blue_mask);
            return;
        }
    }
    throw std::runtime_error("the screen's root visual is not listed");
}

RgbImage ScreenArea::capture()
{
    const auto reply = own(xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen_->root, static_cast<std::int16_t>(rectangle_.x),
                      static_cast<std::int16_t>(rectangle_.y), static_cast<std::uint16_t>(rectangle_.width),
                      static_cast<std::uint16_t>(rectangle_.height), ~0u),
        nullptr));
    const std::size_t count = static_cast<std::size_t>(rectangle_.width) * rectangle_.height;
    if (!reply || static_cast<std::size_t>(xcb_get_image_data_length(reply.get())) < count * 4)
        throw std::runtime_error("the X server refused to read the screen area");
    RgbImage image{rectangle_.width, rectangle_.height, std::vector<std::uint8_t>(count * 3)};
    const std::uint8_t* data = xcb_get_image_data(reply.get());
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t pixel = data[i * 4] | data[i * 4 + 1] << 8 | data[i * 4 + 2] << 16 |
                                    static_cast<std::uint32_t>(data[i * 4 + 3]) << 24;
        image.pixels[i * 3] = static_cast<std::uint8_t>(pixel >> redShift_);
        image.pixels[i * 3 + 1] = static_cast<std::uint8_t>(pixel >> greenShift_);
        image.pixels[i * 3 + 2] = static_cast<std::uint8_t>(pixel >> blueShift_);
    }
    return image;
}

// Damage on the root window, where no compositor redirects windows, is
// reported for drawing into any window on the screen.
bool ScreenArea::watchDrawing()
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (!extension || !extension->present)
        return false;
    const auto version = own(xcb_damage_query_version_reply(
        connection_, xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    if (!version)
        return false;
    damageEvent_ = extension->first_event + XCB_DAMAGE_NOTIFY;
    damage_ = xcb_generate_id(connection_);
    xcb_damage_create(connection_, damage_, screen_->root, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    xcb_flush(connection_);
    return true;
}

int ScreenArea::descriptor() const { return xcb_get_file_descriptor(connection_); }

bool ScreenArea::takeDrawingReports()
{
    bool drawn = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        drawn = drawn || (event->response_type & 0x7f) == damageEvent_;
        std::free(event);
    }
    if (xcb_connection_has_error(connection_))
        throw std::runtime_error("the connection to the X server broke");
    if (drawn) {
        xcb_damage_subtract(connection_, damage_, XCB_NONE, XCB_NONE);
        xcb_flush(connection_);
    }
    return drawn;
}

}  // namespace varkelo
