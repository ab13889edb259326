/*
 * Provides a two-file page, the application context, a command handler for one command and the
 * routine that brings the main window forward. The context configures that window as hidden under
 * the label "main", and show_main_window later finds it by the same label, so the two must agree.
 */
#include "src/lib/pending_pieces.hpp"

#include <map>
#include <string>

namespace tembrio {

namespace {

class TinyAssets : public fw::AssetProvider {
 public:
  std::optional<fw::Bytes> get(std::string_view key) const override {
    // Built once, on the first call. The transparent comparator lets find take the string_view
    // without making a string; keys match exactly, leading slash included.
    static const std::map<std::string, std::string, std::less<>> kFiles{
        {"/index.html",
         "<!doctype html><html lang=\"es\"><head><meta charset=\"UTF-8\"><title>Quorvel</title>"
         "<script type=\"module\" crossorigin src=\"/assets/main.js\"></script></head>"
         "<body style=\"background:#2b6cb0;color:white;font:32px sans-serif\"><div id=\"root\">Tembrio</div>"
         "</body></html>"},
        {"/assets/main.js", "document.getElementById('root').textContent = 'Tembrio page loaded';"},
    };
    auto it = kFiles.find(key);
    if (it == kFiles.end()) return std::nullopt;
    return fw::Bytes(it->second.begin(), it->second.end());
  }
};

}  // namespace

// Answers its one command with an empty array; for any other name it returns false and leaves the
// call unanswered.
bool invoke_handler(fw::AppHandle&, fw::Invoke& call) {
  if (call.command != "opened_files_take") return false;
  call.resolver.resolve(fw::Json::array());
  return true;
}

fw::Context generate_context(std::shared_ptr<const fw::AssetProvider> assets) {
  fw::Context context;
  context.product_name = "Tembrio";
  context.version = "1.0.0";
  context.identifier = "app.tembrio.desktop";
  fw::WindowConfig main;
  main.label = "main";
  main.url = "index.html";
  main.title = "Tembrio";
  main.width = 1200;
  main.height = 800;
  main.min_width = 900;
  main.min_height = 600;
  main.visible = false;
  context.windows.push_back(main);
  context.assets = std::move(assets);
  return context;
}

std::shared_ptr<const fw::AssetProvider> embedded_assets() { return std::make_shared<TinyAssets>(); }

// Does nothing when no window has the label; a failed step does not stop the ones after it.
void show_main_window(fw::AppHandle& app) {
  if (fw::Window* main = app.get_window("main")) {
    (void)main->unminimize();
    (void)main->show();
    (void)main->set_focus();
  }
}

}  // namespace tembrio
