/*
 * The page is one string literal, so the returned view points at static storage and stays valid
 * however long a stream made from it keeps reading.
 */
#include "floor_page.hpp"

namespace floor_bench {

std::string_view floor_page_html() {
  return R"html(<!doctype html>
<html>
<head>
<meta charset="utf-8">
<title>Floor</title>
<script>
  // Kept where the bench reads it: the instant the page's first script ran, on the page's clock.
  window.__floorFirstScript = performance.timeOrigin + performance.now();
  window.webkit.messageHandlers.floor.postMessage({ kind: "ready" });
  window.__floorTicks = 0;
  setInterval(() => { window.__floorTicks += 1; }, 100);
</script>
</head>
<body><p>floor</p></body>
</html>
)html";
}

}  // namespace floor_bench
