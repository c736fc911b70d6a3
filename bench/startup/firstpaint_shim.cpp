// Preloaded into a program under measurement: on the first image the program sends to the X
// server (its first painted window reaching the screen) it writes the wall-clock time in
// nanoseconds since the epoch, and the call that carried it, to $FIRSTPAINT_FILE.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include <dlfcn.h>

extern "C" {

struct xcb_connection_t;
struct xcb_void_cookie_t {
    unsigned int sequence;
};

} // extern "C"

namespace {

std::atomic<bool> g_marked{false};

void markFirstPaint(const char* call) {
    if (g_marked.exchange(true)) {
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const char* path = std::getenv("FIRSTPAINT_FILE");
    if (!path) {
        return;
    }
    // Written beside and renamed, so that a reader never sees half a line.
    const std::string temporary = std::string(path) + ".part";
    if (FILE* file = std::fopen(temporary.c_str(), "w")) {
        std::fprintf(file, "%lld %s\n",
                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, call);
        std::fclose(file);
        std::rename(temporary.c_str(), path);
    }
}

// The real function. The X libraries usually come in with the platform plugin, which is
// loaded into a scope of its own where RTLD_NEXT does not look, so the library already in
// the process is asked by name as well.
template <typename F>
F next(const char* name, const char* library) {
    if (void* symbol = dlsym(RTLD_NEXT, name)) {
        return reinterpret_cast<F>(symbol);
    }
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    return handle ? reinterpret_cast<F>(dlsym(handle, name)) : nullptr;
}

} // namespace

extern "C" {

xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, std::uint32_t drawable, std::uint32_t gc,
                                    std::uint16_t totalWidth, std::uint16_t totalHeight,
                                    std::uint16_t srcX, std::uint16_t srcY, std::uint16_t srcWidth,
                                    std::uint16_t srcHeight, std::int16_t dstX, std::int16_t dstY,
                                    std::uint8_t depth, std::uint8_t format, std::uint8_t sendEvent,
                                    std::uint32_t shmseg, std::uint32_t offset) {
    using Fn = xcb_void_cookie_t (*)(xcb_connection_t*, std::uint32_t, std::uint32_t, std::uint16_t,
                                     std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t,
                                     std::uint16_t, std::int16_t, std::int16_t, std::uint8_t,
                                     std::uint8_t, std::uint8_t, std::uint32_t, std::uint32_t);
    static const Fn real = next<Fn>("xcb_shm_put_image", "libxcb-shm.so.0");
    xcb_void_cookie_t cookie =
        real(c, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight, dstX, dstY,
             depth, format, sendEvent, shmseg, offset);
    markFirstPaint("xcb_shm_put_image");
    return cookie;
}

xcb_void_cookie_t xcb_put_image(xcb_connection_t* c, std::uint8_t format, std::uint32_t drawable,
                                std::uint32_t gc, std::uint16_t width, std::uint16_t height,
                                std::int16_t dstX, std::int16_t dstY, std::uint8_t leftPad,
                                std::uint8_t depth, std::uint32_t dataLength,
                                const std::uint8_t* data) {
    using Fn = xcb_void_cookie_t (*)(
        xcb_connection_t*, std::uint8_t, std::uint32_t, std::uint32_t, std::uint16_t, std::uint16_t,
        std::int16_t, std::int16_t, std::uint8_t, std::uint8_t, std::uint32_t, const std::uint8_t*);
    static const Fn real = next<Fn>("xcb_put_image", "libxcb.so.1");
    xcb_void_cookie_t cookie =
        real(c, format, drawable, gc, width, height, dstX, dstY, leftPad, depth, dataLength, data);
    // Small puts (cursor and icon bitmaps) are not a window's paint.
    if (width >= 100 && height >= 100) {
        markFirstPaint("xcb_put_image");
    }
    return cookie;
}

} // extern "C"
