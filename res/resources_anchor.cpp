// The resource library needs one translation unit of its own; the embedded files are
// added to it by qt_add_resources.
namespace zarnel {
int resourcesAnchor() {
    return 0;
}
} // namespace zarnel
