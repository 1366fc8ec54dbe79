/*
 * Draws a print job as PDF through cairo, then either leaves the file in place or sends it to a
 * CUPS queue and deletes it. A job runs from StartDoc through pairs of StartPage and EndPage to
 * EndDoc, and drawing calls do nothing unless Drawing() allows them. The cairo surface and context
 * live from StartDoc until Close and are shared by every drawing call. The clip is kept apart from
 * them, so it can be set before a page and is applied again on each new one. OpenPrintDevice
 * decides whether a device writes to a file or to a queue.
 */
#include "platform/gdi/print/CCairoPrintDevice.h"

#include "platform/WinBase.h"
#include "platform/gdi/print/CCupsQueue.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace platform::gdi {

namespace {

// Cairo measures PDF pages in points, 72 to the inch, so kDpi device pixels make 72 points.
constexpr double kPointsPerDevice = 72.0 / CCairoPrintDevice::kDpi;

double Channel(BYTE v)
{
    return v / 255.0;
}

// A private temporary file for a job on its way to CUPS.
std::string TemporaryPdf()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error)
        return {};
    std::string pattern = (folder / "atlas-print-XXXXXX").string();
    // mkstemp creates the file and writes its unique name over the X characters, so it needs a
    // writable string.
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return {};
    // Only the name is needed, as cairo opens the path itself. The file stays until EndDoc or
    // AbortDoc removes it.
    close(fd);
    return pattern;
}

} // namespace

// Landscape only swaps the two paper sides. No file is opened before StartDoc.
CCairoPrintDevice::CCairoPrintDevice(std::string queue, std::string file, bool landscape)
    : m_queue(std::move(queue))
    , m_file(std::move(file))
    , m_width(landscape ? kPaperHeight : kPaperWidth)
    , m_height(landscape ? kPaperWidth : kPaperHeight)
{
}

CCairoPrintDevice::~CCairoPrintDevice()
{
    // Drops a job that was never ended, along with its output. After EndDoc there is no context
    // left, so this does nothing and a finished PDF survives.
    AbortDoc();
}

int CCairoPrintDevice::Caps(int index) const
{
    switch (index) {
    case TECHNOLOGY:
        return DT_RASPRINTER;
    case HORZRES:
        // The printable width: the paper less a margin on both sides, matching the origin that
        // StartPage sets.
        return m_width - 2 * kMargin;
    case VERTRES:
        return m_height - 2 * kMargin;
    case HORZSIZE:
        // Pixels to millimetres at 25.4 to the inch, kept in integers as 254 over ten times the
        // resolution. At 300 dpi, 2400 pixels would give 203.
        return MulDiv(m_width - 2 * kMargin, 254, kDpi * 10);
    case VERTSIZE:
        return MulDiv(m_height - 2 * kMargin, 254, kDpi * 10);
    case PHYSICALWIDTH:
        return m_width;
    case PHYSICALHEIGHT:
        return m_height;
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY:
        return kMargin;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return kDpi;
    case BITSPIXEL:
        return 24;
    case PLANES:
        return 1;
    case NUMCOLORS:
        // The documented answer for a device with more colours than the index can count.
        return -1;
    case SIZEPALETTE:
    case NUMRESERVED:
        return 0;
    case COLORRES:
        return 24;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB
            | RC_SCALING;
    default:
        return 0;
    }
}

int CCairoPrintDevice::StartDoc(const std::string& title, const std::string& outputFile)
{
    if (m_cairo)
        return SP_ERROR;
    m_title = title;
    // An output file named by the caller wins, then a temporary file for a queue, then the
    // device's own file. Only the temporary case makes EndDoc print.
    m_temporary = outputFile.empty() && !m_queue.empty();
    m_output = !outputFile.empty() ? outputFile : m_temporary ? TemporaryPdf() : m_file;
    if (m_output.empty())
        return SP_ERROR;
    m_surface = cairo_pdf_surface_create(
        m_output.c_str(), m_width * kPointsPerDevice, m_height * kPointsPerDevice);
    // On failure cairo returns a surface in an error state, not null, so the status must be asked
    // and the surface still destroyed.
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(m_surface);
        m_surface = nullptr;
        return SP_ERROR;
    }
    if (!title.empty())
        cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    m_cairo = cairo_create(m_surface);
    m_pages = 0;
    // Any positive number means success here; a queue's job number is known only at EndDoc.
    return 1;
}

int CCairoPrintDevice::StartPage()
{
    if (!m_cairo || m_inPage)
        return SP_ERROR;
    m_inPage = true;
    // Device units are printer pixels from the printable area's corner.
    cairo_identity_matrix(m_cairo);
    // The order matters: scaling first makes the margin count in device pixels, not points. The
    // identity matrix before it keeps these steps from piling up page after page.
    cairo_scale(m_cairo, kPointsPerDevice, kPointsPerDevice);
    cairo_translate(m_cairo, kMargin, kMargin);
    // Comes after the transform because the clip rectangles are in device units.
    ApplyClip();
    return 1;
}

int CCairoPrintDevice::EndPage()
{
    if (!Drawing())
        return SP_ERROR;
    cairo_show_page(m_cairo);
    m_inPage = false;
    // Counts finished pages; EndDoc sends nothing to the queue when there are none.
    ++m_pages;
    return 1;
}

// Works in any state, as each pointer is tested first. Finishing the surface completes the PDF, so
// the file may be read only after this. The output name and the temporary flag are kept for the
// callers.
void CCairoPrintDevice::Close()
{
    if (m_cairo)
        cairo_destroy(m_cairo);
    if (m_surface) {
        cairo_surface_finish(m_surface);
        cairo_surface_destroy(m_surface);
    }
    m_cairo = nullptr;
    m_surface = nullptr;
    m_inPage = false;
}

int CCairoPrintDevice::EndDoc()
{
    if (!m_cairo)
        return SP_ERROR;
    if (m_inPage)
        EndPage();
    // Read before Close, which clears m_surface.
    const bool ok = cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS;
    Close();
    if (!ok)
        return SP_ERROR;
    if (!m_temporary)
        return 1;
    // The job number answers, so a caller can follow the job.
    const int job = m_pages > 0 ? CCupsQueue::Print(m_queue, m_output, m_title) : 0;
    // The temporary file goes whether or not the queue took the job.
    std::remove(m_output.c_str());
    // A document without pages counts as success and answers 1; with pages, a missing job number
    // is an error.
    return job > 0 ? job : (m_pages == 0 ? 1 : SP_ERROR);
}

int CCairoPrintDevice::AbortDoc()
{
    if (!m_cairo)
        return SP_ERROR;
    // Closing comes first because finishing the surface can still write to the file.
    Close();
    // An aborted document leaves no half-written file behind.
    std::remove(m_output.c_str());
    return 1;
}

void CCairoPrintDevice::SetColour(COLORREF c)
{
    cairo_set_source_rgb(
        m_cairo, Channel(GetRValue(c)), Channel(GetGValue(c)), Channel(GetBValue(c)));
}

void CCairoPrintDevice::SetClip(const CRegion* clip)
{
    // Null means no clip, while an empty region hides everything; the flag keeps the two apart,
    // since m_clip is empty in both cases. The rectangles are copied, so the caller's region may
    // change afterwards.
    m_hasClip = clip != nullptr;
    m_clip.clear();
    if (clip)
        m_clip.assign(clip->Rects().begin(), clip->Rects().end());
    if (Drawing())
        ApplyClip();
}

void CCairoPrintDevice::ApplyClip()
{
    // cairo_clip can only narrow the current clip, so the old one is removed first.
    cairo_reset_clip(m_cairo);
    if (!m_hasClip)
        return;
    // The rectangles are gathered into one path to clip to their union; clipping to them one by
    // one would leave only what they have in common.
    for (const RECT& r : m_clip)
        cairo_rectangle(m_cairo, r.left, r.top, r.right - r.left, r.bottom - r.top);
    // A rectangle without area lets nothing through, as an empty region should.
    if (m_clip.empty())
        cairo_rectangle(m_cairo, 0, 0, 0, 0);
    cairo_clip(m_cairo);
}

void CCairoPrintDevice::FillRect(const RECT& r, COLORREF colour)
{
    if (!Drawing())
        return;
    SetColour(colour);
    // Right and bottom are exclusive: 2, 3, 5, 4 covers three pixels by one.
    cairo_rectangle(m_cairo, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_fill(m_cairo);
}

void CCairoPrintDevice::FillPolygons(
    std::span<const POINT> points, std::span<const int> counts, bool winding, COLORREF colour)
{
    if (!Drawing())
        return;
    size_t base = 0;
    for (int count : counts) {
        // Stops at the end of points even if the counts ask for more. All polygons join one path,
        // so the fill rule works across them.
        for (int i = 0; i < count && base + i < points.size(); ++i) {
            const POINT& p = points[base + i];
            i == 0 ? cairo_move_to(m_cairo, p.x, p.y) : cairo_line_to(m_cairo, p.x, p.y);
        }
        cairo_close_path(m_cairo);
        base += static_cast<size_t>(count);
    }
    cairo_set_fill_rule(m_cairo, winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    SetColour(colour);
    cairo_fill(m_cairo);
}

void CCairoPrintDevice::StrokePolyline(
    std::span<const POINT> points, bool closed, int width, int style, COLORREF colour)
{
    if (!Drawing() || points.empty())
        return;
    // Pixel lines run through pixel centres.
    for (size_t i = 0; i < points.size(); ++i) {
        // A line of width 1 at y 10 is centred on 10.5 and so covers exactly 10 to 11.
        const double x = points[i].x + 0.5, y = points[i].y + 0.5;
        i == 0 ? cairo_move_to(m_cairo, x, y) : cairo_line_to(m_cairo, x, y);
    }
    if (closed)
        cairo_close_path(m_cairo);
    // Lengths of strokes and gaps in turn, in device pixels: a dash is 18 on and 6 off, whatever
    // the pen's width.
    static const double kDash[] = { 18, 6 }, kDot[] = { 3, 3 }, kDashDot[] = { 9, 6, 3, 6 },
                        kDashDotDot[] = { 9, 3, 3, 3, 3, 3 };
    switch (style) {
    case PS_DASH:
        cairo_set_dash(m_cairo, kDash, 2, 0);
        break;
    case PS_DOT:
        cairo_set_dash(m_cairo, kDot, 2, 0);
        break;
    case PS_DASHDOT:
        cairo_set_dash(m_cairo, kDashDot, 4, 0);
        break;
    case PS_DASHDOTDOT:
        cairo_set_dash(m_cairo, kDashDotDot, 6, 0);
        break;
    // Solid, which also takes in PS_INSIDEFRAME.
    default:
        cairo_set_dash(m_cairo, nullptr, 0, 0);
        break;
    }
    cairo_set_line_width(m_cairo, width);
    SetColour(colour);
    cairo_stroke(m_cairo);
    // Dashes persist in the context, and Ellipse strokes without setting its own, so they are
    // cleared here.
    cairo_set_dash(m_cairo, nullptr, 0, 0);
}

void CCairoPrintDevice::Ellipse(
    const RECT& box, bool fill, COLORREF fillColour, int penWidth, COLORREF penColour)
{
    if (!Drawing() || box.right <= box.left || box.bottom <= box.top)
        return;
    // Moving the path in by half the pen keeps the outline inside the box. For a box 100 wide and
    // a pen of 4 the path is 96 wide, and its stroke reaches 100.
    const double inset = penWidth / 2.0;
    const double w = box.right - box.left - 2 * inset, h = box.bottom - box.top - 2 * inset;
    if (w <= 0 || h <= 0)
        return;
    cairo_save(m_cairo);
    cairo_translate(m_cairo, box.left + inset + w / 2, box.top + inset + h / 2);
    cairo_scale(m_cairo, w / 2, h / 2);
    cairo_arc(m_cairo, 0, 0, 1, 0, 2 * M_PI);
    // The unit circle is stretched only while the path is built. The path outlives the restore,
    // and the stroke then has the same width all round.
    cairo_restore(m_cairo);
    if (fill) {
        SetColour(fillColour);
        // Filling clears the path, so it is preserved when an outline still has to follow.
        penWidth > 0 ? cairo_fill_preserve(m_cairo) : cairo_fill(m_cairo);
    }
    if (penWidth > 0) {
        cairo_set_line_width(m_cairo, penWidth);
        SetColour(penColour);
        cairo_stroke(m_cairo);
    }
    // With neither fill nor pen the path would remain and join the next shape.
    cairo_new_path(m_cairo);
}

void CCairoPrintDevice::Image(const RECT& dest, const PixelBuffer& source, const RECT& s)
{
    if (!Drawing() || source.bitCount != 32 || s.right <= s.left || s.bottom <= s.top)
        return;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, source.width);
    // Cairo reads the caller's rows in place, so their spacing must match its own: 400 bytes for
    // 100 pixels. Any other pitch, such as a negative one, draws nothing.
    if (source.pitch != stride)
        return;
    cairo_surface_t* image = cairo_image_surface_create_for_data(
        source.top, CAIRO_FORMAT_RGB24, source.width, source.height, stride);
    cairo_save(m_cairo);
    // Confines the paint to the destination, so parts of the source outside s do not show. The
    // restore below lifts this clip.
    cairo_rectangle(m_cairo, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top);
    cairo_clip(m_cairo);
    cairo_translate(m_cairo, dest.left, dest.top);
    // Maps source pixels to device pixels: 100 source columns over 300 give a factor of 3. The
    // offset in the next call is therefore in source pixels and puts the corner of s on the corner
    // of dest.
    cairo_scale(m_cairo, double(dest.right - dest.left) / (s.right - s.left),
        double(dest.bottom - dest.top) / (s.bottom - s.top));
    cairo_set_source_surface(m_cairo, image, -s.left, -s.top);
    // Pictures are palette art: keep their pixels sharp when enlarged.
    cairo_pattern_set_filter(cairo_get_source(m_cairo), CAIRO_FILTER_NEAREST);
    cairo_paint(m_cairo);
    cairo_restore(m_cairo);
    cairo_surface_destroy(image);
}

void CCairoPrintDevice::Glyphs(
    const PrintFont& font, std::span<const PrintGlyph> glyphs, COLORREF colour, const RECT* box)
{
    if (!Drawing() || !font.face || glyphs.empty())
        return;
    cairo_save(m_cairo);
    if (box) {
        cairo_rectangle(
            m_cairo, box->left, box->top, box->right - box->left, box->bottom - box->top);
        cairo_clip(m_cairo);
    }
    cairo_font_face_t* face
        = cairo_ft_font_face_create_for_ft_face(static_cast<FT_Face>(font.face), 0);
    cairo_set_font_face(m_cairo, face);
    // User units are device pixels after StartPage, so the pixel size applies directly.
    cairo_set_font_size(m_cairo, font.pixelSize);
    std::vector<cairo_glyph_t> run;
    run.reserve(glyphs.size());
    // These are glyph indices of the face with a position each, not characters, so cairo does no
    // layout of its own.
    for (const PrintGlyph& g : glyphs)
        run.push_back({ g.index, g.x, g.y });
    SetColour(colour);
    cairo_show_glyphs(m_cairo, run.data(), static_cast<int>(run.size()));
    // Takes the font and the box clip off the context before our reference to the face is dropped.
    cairo_restore(m_cairo);
    cairo_font_face_destroy(face);
}

std::unique_ptr<CPrintDevice> OpenPrintDevice(
    const std::string& driver, const std::string& device, const std::string& port, bool landscape)
{
    if (strcasecmp(driver.c_str(), "PDF") == 0) {
        const std::string file = platform::ResolvePath(port.c_str());
        const std::filesystem::path folder = std::filesystem::path(file).parent_path();
        std::error_code error;
        // Checked now, so a bad path gives no device at all instead of failing at StartDoc. A bare
        // file name has no parent folder and is tested against the current one.
        if (port.empty() || !std::filesystem::is_directory(folder.empty() ? "." : folder, error))
            return nullptr;
        return std::make_unique<CCairoPrintDevice>(std::string(), file, landscape);
    }
    // No queue named: the CUPS default destination, when there is one.
    const std::string queue = device.empty() ? CCupsQueue::DefaultName() : device;
    // A queue that CUPS does not know gives null here, before any job begins.
    if (!CCupsQueue::Exists(queue))
        return nullptr;
    return std::make_unique<CCairoPrintDevice>(queue, std::string(), landscape);
}

} // namespace platform::gdi
