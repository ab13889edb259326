/*
 * Checks decisions the host takes from its surroundings, with the facts passed in as arguments, so
 * no test depends on the machine it runs on. They cover the folder for application data, the user
 * agent text, the choice of software rendering and the content type of an asset.
 */
#include "host_environment.hpp"

#include <gtest/gtest.h>

#include "assets/content_type.hpp"

namespace {

TEST(HostEnvironment, AppDataFolderFollowsXdgRules) {
  EXPECT_EQ(fw::app_data_dir_for("app.x", "/data", "/home/u"), "/data/app.x");
  EXPECT_EQ(fw::app_data_dir_for("app.x", nullptr, "/home/u"), "/home/u/.local/share/app.x");
  // A relative path would depend on the working directory, so it counts as unset and the home
  // folder is used.
  EXPECT_EQ(fw::app_data_dir_for("app.x", "relative/dir", "/home/u"), "/home/u/.local/share/app.x");
  EXPECT_EQ(fw::app_data_dir_for("app.x", "", "/home/u"), "/home/u/.local/share/app.x");
  // Without a home the data has no place: never a shared folder.
  EXPECT_EQ(fw::app_data_dir_for("app.x", nullptr, nullptr), std::nullopt);
  EXPECT_EQ(fw::app_data_dir_for("app.x", nullptr, ""), std::nullopt);
  EXPECT_EQ(fw::app_data_dir_for("app.x", "relative", "relative/home"), std::nullopt);
}

TEST(HostEnvironment, UserAgentCarriesTheConfiguredPlatform) {
  constexpr const char* kWindows = "Windows NT 10.0; Win64; x64";
  // Just the first parenthesised group is replaced, and the later one about KHTML stays. Text
  // without a group gets one appended, and an empty platform changes nothing.
  EXPECT_EQ(
      fw::with_platform("Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko)", kWindows),
      "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/605.1.15 (KHTML, like Gecko)");
  EXPECT_EQ(fw::with_platform("Engine/1", kWindows), "Engine/1 (Windows NT 10.0; Win64; x64)");
  EXPECT_EQ(fw::with_platform("Engine/1 (X11)", ""), "Engine/1 (X11)");
}

TEST(HostEnvironment, SoftwareRenderingOnlyWithoutAUsableGpu) {
  struct Case {
    fw::GraphicsFacts facts;
    bool software;
  };
  // A forced choice wins over everything else. A vendor device is enough even without direct
  // rendering. Otherwise a render node is needed, and under X11 direct rendering as well.
  for (const auto& [facts, software] : {
           Case{{.render_node = true, .x11 = true, .x11_direct_rendering = true}, false},
           Case{{.render_node = true}, false},  // Wayland with a GPU
           // Xvfb or a VNC server on a machine with a GPU: no direct rendering.
           Case{{.render_node = true, .x11 = true}, true},
           Case{{.x11 = true, .x11_direct_rendering = true}, true},  // no GPU device at all
           Case{{}, true},
           Case{{.vendor_device = true, .x11 = true}, false},  // its own GLX, no DRI
           Case{{.software_forced = true, .render_node = true, .x11 = true, .x11_direct_rendering = true},
                true},
       })
    EXPECT_EQ(fw::software_rendering_only(facts), software)
        << facts.software_forced << facts.render_node << facts.vendor_device << facts.x11
        << facts.x11_direct_rendering;
}

TEST(AssetContentType, ByExtensionCaseInsensitive) {
  struct Case {
    const char* key;
    const char* type;
  };
  // The extension is what follows the last dot of the last path part, so the dot in "/dir.v2/file"
  // does not count. A missing or empty extension gives the general binary type.
  for (auto [key, type] :
       {Case{"/index.html", "text/html"}, Case{"/assets/index-5KbzDHeD.css", "text/css"},
        Case{"/assets/index-CBakw2EY.js", "text/javascript"}, Case{"/a/logo.SVG", "image/svg+xml"},
        Case{"/icon.png", "image/png"}, Case{"/data.json", "application/json"},
        Case{"/f/inter.woff2", "font/woff2"}, Case{"/favicon.ico", "image/x-icon"},
        Case{"/LICENSE", "application/octet-stream"}, Case{"/dir.v2/file", "application/octet-stream"},
        Case{"/trailing.", "application/octet-stream"}})
    EXPECT_EQ(fw::content_type_for(key), type) << key;
}

}  // namespace
