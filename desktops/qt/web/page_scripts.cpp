#include "desktops/qt/web/page_scripts.h"

QString FrameReportMarker() { return QStringLiteral("vor:frame-loaded "); }

QString FrameReportScript(std::uint64_t navigation) {
  return QStringLiteral(
             "(() => {"
             "  if (window === window.top) return;"
             "  const report = () => console.log('%1%2 ' + location.href);"
             "  if (document.readyState === 'complete') report();"
             "  else window.addEventListener('load', report, {once: true});"
             "})();")
      .arg(FrameReportMarker())
      .arg(navigation);
}
