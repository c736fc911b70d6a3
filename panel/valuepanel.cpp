/*
 * Provides what the panel layouts share: placing fields, passing input to the model and painting
 * from a cached surface. Input goes through changeValue to the model, and texts are built from the
 * model's value, so there is no local copy to keep in step. Changes to the panel's own pixels set
 * m_dirty through invalidate; the next ensurePainted clears the surface and calls the layout's
 * render once, however many changes have gathered. The constructor joins the group and the model
 * last, and the destructor leaves both.
 */
#include "panel/valuepanel.h"

#include "panel/names.h"
#include "platform/qt_bridge.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace zarnel {

namespace {

// QRect takes a position and a size, while Rect holds four edges.
QRect toQRect(const Rect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

} // namespace

// A missing group is replaced by a new one, so m_group is never null and later calls need no
// check. The qualified zarnel::columnCount is needed because the member columnCount() hides the
// free function.
ValuePanel::ValuePanel(PanelKind kind, const PanelContext& context, int idBase, QWidget* parent,
                       Point topLeft, int height)
    : QWidget(parent)
    , m_model(&context.model)
    , m_skin(&context.skin)
    , m_settings(&context.settings)
    , m_group(context.group ? context.group : std::make_shared<ActiveColumnGroup>())
    , m_kind(kind)
    , m_columnCount(zarnel::columnCount(kind))
    , m_idBase(idBase)
    , m_surface(kWidth, height) {
    const int dpi = logicalDpiY();
    // The fonts are built before a derived constructor can place a field, because placeField picks
    // from these two.
    buildPanelFont(m_decimalFont, L"Verdana", 14, dpi);
    buildPanelFont(m_codeFont, L"Courier New", 8, dpi);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(topLeft.x, topLeft.y, kWidth, height);
    // Qt keeps a child hidden when it is added to an already visible parent, until it is shown
    // explicitly.
    show();
    // Only the base is constructed here, so neither registration may lead to a call of a layout's
    // virtuals such as render or refresh.
    m_group->add(*this);
    m_model->addView(*this);
}

// The derived part is already gone when this runs. The child fields go later still, in QWidget's
// destructor.
ValuePanel::~ValuePanel() {
    m_model->removeView(*this);
    m_group->remove(*this);
}

// --- fields ------------------------------------------------------------------------------

void ValuePanel::placeField(NumberField* field, int column, int offset, const Rect& r,
                            const QString& name) {
    // Makes the panel the field's owner. setParent also hides the widget, so the show() further
    // down is required.
    field->setParent(this);
    field->setHost(this);
    field->setGeometry(r.left, r.top, r.width(), r.height());
    const bool decimalRow = inDecimalRow(field->role().part);
    field->setFont(decimalRow ? m_decimalFont.font() : m_codeFont.font());
    if (decimalRow) {
        field->setAlignment(Qt::AlignCenter);
    }
    // A field without a column keeps the column it already had.
    if (column > 0) {
        field->setColumn(column);
    }
    // With an idBase of 100, offset 3 gives control 103.
    field->setControlId(m_idBase + offset);
    field->setAccessibleName(name);
    field->setWhatsThis(names::fieldKeys());
    m_fieldOrder.push_back(field);
    field->show();
    field->updateColors();
}

DecimalField* ValuePanel::decField(int column) const {
    // Callers must expect null, both for a column out of range and for a layout that never called
    // setDecField. Column 4 is slot 3, the last one in the array.
    if (column < 1 || column > m_columnCount) {
        return nullptr;
    }
    return m_decFields[std::size_t(column - 1)];
}

// --- the value ---------------------------------------------------------------------------

std::uint32_t ValuePanel::value() const {
    return m_model->value();
}

int ValuePanel::getColumnSelector(int column) const {
    return zarnel::getColumnSelector(m_kind, column);
}

bool ValuePanel::isColumnSigned(int column) const {
    return m_model->isSigned(m_kind, column);
}

void ValuePanel::showSign(int column, bool isSigned) {
    // The text first, so that a listener finds the field showing the new sign.
    updateDecFields(column);
    emit signChanged(column, isSigned);
}

ColumnTexts ValuePanel::texts(int column) const {
    return columnTexts(value(), m_kind, column, isColumnSigned(column), *m_settings);
}

void ValuePanel::updateDecFields(int column) {
    for (int c = 1; c <= m_columnCount; ++c) {
        DecimalField* field = decField(c);
        if (field && (column == kAllColumns || column == c)) {
            // The text is built for c, not column, which may be kAllColumns.
            field->setFieldText(QString::fromStdWString(texts(c).decimal));
        }
    }
}

void ValuePanel::changeValue(std::uint32_t value, ValueScope scope, ValueInput input) {
    // Nothing is redrawn here. The kind in the origin lets the model find this panel and refresh
    // it ahead of the others.
    m_model->change(value, scope, ValueOrigin{m_kind, input});
}

// --- active column -----------------------------------------------------------------------

void ValuePanel::setActiveColumn(int column) {
    // Choosing the same column again redraws nothing and emits nothing. A move from 2 to 3 calls
    // showActiveColumn(2, 3) with m_activeColumn already 3.
    if (column == m_activeColumn) {
        return;
    }
    // The state changes first: field colours are worked out at once here, where the
    // window system would ask for them at the next paint.
    showActiveColumn(std::exchange(m_activeColumn, column), column);
    emit activeColumnChanged(column);
}

void ValuePanel::clearOtherActiveColumns() {
    m_group->clearOthers(*this);
}

void ValuePanel::activateColumn(int column) {
    // Cleared first, so that two panels of the group do not show an active column together.
    clearOtherActiveColumns();
    setActiveColumn(column);
}

std::optional<EditColors> ValuePanel::fieldColors(const NumberField& field) const {
    return editFieldColors(m_kind, field.role(), m_activeColumn, field.isEdited(),
                           field.textColor(), field.editedColor());
}

// --- invalidation and painting -----------------------------------------------------------

void ValuePanel::invalidate(const Rect& r) {
    // The flag stands for the whole surface; the rectangle only limits what is copied to the
    // screen.
    m_dirty = true;
    update(toQRect(r));
}

void ValuePanel::invalidateAll() {
    invalidate(Rect{0, 0, width(), height()});
}

void ValuePanel::invalidateChild(QWidget* child) {
    // m_dirty stays as it is, because a child paints its own pixels and the panel's surface has
    // not changed.
    if (child) {
        child->update();
    }
}

void ValuePanel::invalidateField(NumberField* field) {
    if (field) {
        // Colours come before the update, so the queued paint already uses them.
        field->updateColors();
        field->update();
    }
}

void ValuePanel::showChildNow(QWidget* child, const Rect& r) {
    if (child) {
        // The rectangle is in the child's coordinates, not the panel's.
        child->update(toQRect(r));
    }
}

void ValuePanel::ensurePainted() {
    if (!m_dirty) {
        return;
    }
    // Lowered before rendering, so an invalidate made during render raises it again and leads to
    // another render.
    m_dirty = false;
    // Where no picture or fill lands the main window's background shows through.
    for (int y = 0; y < m_surface.height(); ++y) {
        std::fill_n(m_surface.row(y), m_surface.width(), Pixel(0));
    }
    render(m_surface);
}

void ValuePanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        // QWidget ignores the press by default, which lets it travel on to the parent.
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    leftButtonDown(Point{p.x(), p.y()});
    event->accept();
}

void ValuePanel::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base handler is left out on purpose: QWidget's would call mousePressEvent and so run
    // leftButtonDown a second time.
    event->accept();
}

const Surface& ValuePanel::surface() {
    // The caller gets a reference to the live surface, whose pixels change with the next render.
    ensurePainted();
    return m_surface;
}

void ValuePanel::paintEvent(QPaintEvent* event) {
    ensurePainted();
    QPainter painter(this);
    const QRect r = event->rect();
    // Below the header every pixel between the one-pixel edges is painted (or lies under
    // a child window), and the edges never are: that part is a plain copy. Only the header
    // band, whose key-coloured parts show the window behind, needs blending.
    const QRect header(0, 0, m_surface.width(), panelgeo::kHeaderHeight);
    // On a surface 200 wide this covers x 1 to 198, leaving columns 0 and 199 uncopied.
    const QRect body(1, panelgeo::kHeaderHeight, m_surface.width() - 2,
                     m_surface.height() - panelgeo::kHeaderHeight);
    // Target and source are the same rectangle, so nothing is scaled. An exposed area that crosses
    // the header's lower edge is drawn in two parts.
    if (const QRect part = r & body; !part.isEmpty()) {
        painter.drawImage(part, surfaceImage(m_surface, SurfaceAlpha::Opaque), part);
    }
    if (const QRect part = r & header; !part.isEmpty()) {
        // Pixels the render leaves alone stay all zero (transparent), every other pixel is
        // opaque.
        painter.drawImage(part, surfaceImage(m_surface, SurfaceAlpha::Premultiplied), part);
    }
}

} // namespace zarnel
