// Where the windows go and how big a game pixel is. A game pixel is a whole
// number of the screen's device pixels, so the field stays crisp at any
// device pixel ratio; the zoom picked is the largest at which the windows
// on the desk and the dialog that may open over them are all in view at
// once, with no scroll bar.

// A panel's frame in page pixels, as style.css draws it: border and padding
// on each side, the title bar, and the menu bar of a form that has menus.
export const kPanelSides = 4;
export const kTitleBar = 18;
export const kMenuBar = 22;
// The desk's padding and the gap between its panels.
export const kDeskSpace = 8;

// The forms that open as dialogs over the field rather than on the desk.
export const kDialogs = new Set(["Settings"]);

// The start screen stays open behind the play field, as on the desktop: on
// the page it folds to its title bar, this wide, and unfolds over the field.
export const kFoldedWidth = 200;
export const kBehindField = new Set(["Main"]);

// A form's panel in page pixels at `scale` page pixels a game pixel.
export function panelSize(form, scale) {
  if (form.folded) return { width: kFoldedWidth, height: kTitleBar + 2 * kPanelSides };
  return {
    width: form.width * scale + 2 * kPanelSides,
    height: form.height * scale + 2 * kPanelSides + kTitleBar + (form.menus ? kMenuBar : 0),
  };
}

// Whether panels of these sizes, laid out in rows as the desk wraps them,
// fit a desk of `width` × `height` page pixels.
function desktopFits(sizes, width, height) {
  let rowWidth = 0;
  let rowHeight = 0;
  let total = 0;
  for (const size of sizes) {
    if (size.width > width) return false;
    if (rowWidth && rowWidth + kDeskSpace + size.width > width) {
      total += rowHeight + kDeskSpace;
      rowWidth = 0;
      rowHeight = 0;
    }
    rowWidth += (rowWidth ? kDeskSpace : 0) + size.width;
    rowHeight = Math.max(rowHeight, size.height);
  }
  return total + rowHeight <= height;
}

// The largest number of device pixels a game pixel can be, from 1 to
// `highest`, at which the desk's forms fit the desk and each dialog fits the
// window; 1 when even that does not fit.
//   view: { width, height, desk: { width, height }, ratio }
export function largestZoom(deskForms, dialogs, view, highest) {
  for (let zoom = highest; zoom > 1; zoom--) {
    const scale = zoom / view.ratio;
    const onDesk = deskForms.map((form) => panelSize(form, scale));
    const dialogsFit = dialogs.every((form) => {
      const size = panelSize(form, scale);
      return size.width <= view.width && size.height <= view.height;
    });
    if (dialogsFit && desktopFits(onDesk, view.desk.width, view.desk.height)) return zoom;
  }
  return 1;
}

// A dialog's place: centred over the rectangle `over` (the play field's
// panel), moved as little as it takes to be wholly in the window; on whole
// device pixels.
export function dialogPlace(size, over, view) {
  const whole = (value) => Math.round(value * view.ratio) / view.ratio;
  const left = Math.min(Math.max(0, over.left + (over.width - size.width) / 2), view.width - size.width);
  const top = Math.min(Math.max(0, over.top + (over.height - size.height) / 2), view.height - size.height);
  return { left: whole(Math.max(0, left)), top: whole(Math.max(0, top)) };
}
