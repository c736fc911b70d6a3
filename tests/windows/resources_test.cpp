// zarnel.exe's resources as Windows reads them: the icon group at every size with images
// Windows can make icons of, the version details, and the manifest through the activation
// context Windows builds from it. The path of the program and the expected version come
// from the build.
#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The icon group as the .rc file lays it out: a GRPICONDIR and one entry per size.
#pragma pack(push, 2)
struct GroupHeader {
    std::uint16_t reserved;
    std::uint16_t type;
    std::uint16_t count;
};
struct GroupEntry {
    std::uint8_t width;
    std::uint8_t height;
    std::uint8_t colours;
    std::uint8_t reserved;
    std::uint16_t planes;
    std::uint16_t bitCount;
    std::uint32_t bytes;
    std::uint16_t id;
};
#pragma pack(pop)

// resource types and names by number; the windows.h macros are the narrow ones.
const wchar_t* const kIcon = MAKEINTRESOURCEW(3);       // RT_ICON
const wchar_t* const kIconGroup = MAKEINTRESOURCEW(14); // RT_GROUP_ICON
const wchar_t* const kManifestId = MAKEINTRESOURCEW(1); // CREATEPROCESS_MANIFEST_RESOURCE_ID

const wchar_t* exePath() {
    return ZARNEL_EXE;
}

class Resources : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = LoadLibraryExW(exePath(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module_, nullptr) << "cannot load " << GetLastError();
    }
    void TearDown() override {
        if (module_ != nullptr) {
            FreeLibrary(module_);
        }
    }

    // The bytes of one resource, empty when there is none.
    std::vector<std::uint8_t> resource(const wchar_t* type, const wchar_t* name) const {
        HRSRC info = FindResourceW(module_, name, type);
        if (info == nullptr) {
            return {};
        }
        const auto* data =
            static_cast<const std::uint8_t*>(LockResource(LoadResource(module_, info)));
        return {data, data + SizeofResource(module_, info)};
    }

    HMODULE module_ = nullptr;
};

TEST_F(Resources, IconGroupHasEverySizeAndWindowsMakesIconsOfThem) {
    const std::vector<std::uint8_t> group = resource(kIconGroup, MAKEINTRESOURCEW(206));
    ASSERT_GE(group.size(), sizeof(GroupHeader));
    GroupHeader header;
    std::memcpy(&header, group.data(), sizeof header);
    EXPECT_EQ(header.type, 1);
    ASSERT_EQ(group.size(), sizeof(GroupHeader) + header.count * sizeof(GroupEntry));
    std::vector<int> sizes;
    for (int i = 0; i < header.count; ++i) {
        GroupEntry entry;
        std::memcpy(&entry, group.data() + sizeof(GroupHeader) + i * sizeof(GroupEntry),
                    sizeof entry);
        const int size = entry.width == 0 ? 256 : entry.width;
        SCOPED_TRACE(size);
        sizes.push_back(size);
        EXPECT_EQ(entry.height, entry.width);
        EXPECT_EQ(entry.bitCount, 32);
        std::vector<std::uint8_t> image = resource(kIcon, MAKEINTRESOURCEW(entry.id));
        ASSERT_EQ(image.size(), entry.bytes);
        HICON icon = CreateIconFromResourceEx(image.data(), DWORD(image.size()), TRUE, 0x00030000,
                                              size, size, LR_DEFAULTCOLOR);
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap{};
        GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        EXPECT_EQ(bitmap.bmHeight, size);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48, 64, 256}));
    // What Explorer and the Start menu take: the file's first icon.
    EXPECT_EQ(ExtractIconExW(exePath(), -1, nullptr, nullptr, 0), 1u);
}

std::wstring versionString(const std::vector<std::uint8_t>& block, const wchar_t* name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0) {
        return L"(none)";
    }
    return std::wstring(static_cast<const wchar_t*>(value), length - 1);
}

TEST_F(Resources, VersionDetailsNameTheProductAndTheProjectVersion) {
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(exePath(), &handle);
    ASSERT_GT(size, 0u);
    std::vector<std::uint8_t> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(exePath(), 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    const DWORD ms = (DWORD(ZARNEL_VERSION_MAJOR) << 16) | ZARNEL_VERSION_MINOR;
    const DWORD ls = DWORD(ZARNEL_VERSION_PATCH) << 16;
    EXPECT_EQ(fixed->dwFileVersionMS, ms);
    EXPECT_EQ(fixed->dwFileVersionLS, ls);
    EXPECT_EQ(fixed->dwProductVersionMS, ms);
    EXPECT_EQ(fixed->dwProductVersionLS, ls);
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));

    EXPECT_EQ(versionString(block, L"ProductName"), L"Zarnel");
    EXPECT_EQ(versionString(block, L"CompanyName"), L"Tolvik");
    EXPECT_EQ(versionString(block, L"FileDescription"), L"Zarnel programmer's calculator");
    EXPECT_EQ(versionString(block, L"FileVersion"), ZARNEL_VERSION_TEXT);
    EXPECT_EQ(versionString(block, L"ProductVersion"), ZARNEL_VERSION_TEXT);
    EXPECT_EQ(versionString(block, L"OriginalFilename"), L"zarnel.exe");
    EXPECT_EQ(versionString(block, L"LegalCopyright"),
              L"Copyright \u00A9 2025-2026 Tolvik. All rights reserved.");
}

// The manifest is read through the activation context Windows makes of it at start-up, so
// an element Windows does not take (a typo in a name or namespace) fails here.
class Manifest : public ::testing::Test {
protected:
    void SetUp() override {
        ACTCTXW request{};
        request.cbSize = sizeof request;
        request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.lpSource = exePath();
        request.lpResourceName = kManifestId;
        context_ = CreateActCtxW(&request);
        ASSERT_NE(context_, INVALID_HANDLE_VALUE) << "no activation context: " << GetLastError();
    }
    void TearDown() override {
        if (context_ != INVALID_HANDLE_VALUE) {
            ReleaseActCtx(context_);
        }
    }

    std::wstring setting(const wchar_t* ns, const wchar_t* name) const {
        wchar_t value[64] = {};
        SIZE_T written = 0;
        if (!QueryActCtxSettingsW(0, context_, ns, name, value, 64, &written)) {
            return L"(none)";
        }
        return value;
    }

    HANDLE context_ = INVALID_HANDLE_VALUE;
};

TEST_F(Manifest, DeclaresWindows10DpiCodePageLongPathsAndRunsAsInvoker) {
    EXPECT_EQ(setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
              L"PerMonitorV2");
    EXPECT_EQ(setting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"),
              L"true/pm");
    EXPECT_EQ(setting(L"http://schemas.microsoft.com/SMI/2019/WindowsSettings", L"activeCodePage"),
              L"UTF-8");
    EXPECT_EQ(setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"longPathAware"),
              L"true");

    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION runLevel{};
    ASSERT_TRUE(QueryActCtxW(0, context_, nullptr, RunlevelInformationInActivationContext,
                             &runLevel, sizeof runLevel, nullptr));
    EXPECT_EQ(runLevel.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
    EXPECT_FALSE(runLevel.UiAccess);

    // A count, then that many entries as Windows 10 lays them out (MinGW's headers still
    // have the older entry, without MaxVersionTested and so at another offset).
    struct Element {
        GUID id;
        DWORD type;
        ULONGLONG maxVersionTested;
    };
    struct Compatibility {
        DWORD count;
        Element elements[4];
    } compatibility{};
    ASSERT_TRUE(QueryActCtxW(0, context_, nullptr, CompatibilityInformationInActivationContext,
                             &compatibility, sizeof compatibility, nullptr));
    ASSERT_EQ(compatibility.count, 1u);
    const Element& element = compatibility.elements[0];
    // Windows 10 and 11.
    const GUID windows10 = {
        0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}};
    EXPECT_TRUE(IsEqualGUID(element.id, windows10));
    EXPECT_EQ(element.type, DWORD(ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS));
}

} // namespace
