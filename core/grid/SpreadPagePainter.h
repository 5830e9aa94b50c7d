// Draws one printed page of a grid. The painter's units are points on the paper, its origin the
// paper's top-left corner; the printer and the preview scale it to their devices.
#pragma once

class QPainter;
class SpreadModel;
class SpreadPrintLayout;
struct SpreadPrintSettings;

void PaintSpreadPage(QPainter& painter, const SpreadModel& sheet, const SpreadPrintSettings& settings,
                     const SpreadPrintLayout& layout, int pageIndex);
