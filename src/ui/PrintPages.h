#pragma once

#include "Prompter.h"

class QPagedPaintDevice;
class QImage;

// Paints a print job onto a printer (or any paged device) already set up:
// the HTML flowed over its pages, or each page painted in its margins.
void PaintPages(const PrintJob& job, QPagedPaintDevice& device);

// One page of a painted job as an image at the given resolution: what a
// preview shows, and what the tests read barcodes from.
QImage RenderPage(const PrintJob& job, int page, int dotsPerInch);
