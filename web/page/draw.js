// A form's scene to pixels: its images and labels drawn into a canvas of the
// form's size in game pixels, bottom of the z-order first, as the desktop
// draws them; the page shows the canvas at a whole zoom with no smoothing.
const kDialogColour = "#efefef";
const kTextColour = "#000000";
const kDefaultPoints = 8.25;

// The classic sans comes as bitmap strikes of these pixel heights.
const kSansStrikes = [13, 16, 20];

function nearestStrike(points) {
  const cell = (points * 96) / 72 * 1.22;
  return kSansStrikes.reduce((best, s) => (Math.abs(s - cell) < Math.abs(best - cell) ? s : best));
}

// The face and its height in pixels at zoom 1, as the desktop picks them.
export function fontOf(font) {
  const points = font.points > 0 ? font.points : kDefaultPoints;
  if (font.face === "Curlz MT")
    return { family: '"Dancing Script"', bold: font.bold, pixels: Math.round((points * 96) / 72) };
  // Browsers draw no bitmap-only face, so the sans is the outline one the
  // desktop falls back to, at the height of the strike it would pick.
  return { family: "Tahoma, sans-serif", bold: font.bold, pixels: nearestStrike(points) };
}

export function cssFont(font) {
  const face = fontOf(font);
  return `${face.bold ? "bold " : ""}${face.pixels}px ${face.family}`;
}

// The controls' face: an outline one, which scales to any zoom, as on the
// desktop.
export function controlFont(font, zoom) {
  const points = font.points > 0 ? font.points : kDefaultPoints;
  const family = font.face === "Curlz MT" ? '"Dancing Script"' : "Tahoma, sans-serif";
  return `${font.bold ? "bold " : ""}${Math.round(((points * 96) / 72) * zoom)}px ${family}`;
}

// Words wrap inside the box and what does not fit is cut off.
function wrappedLines(context, text, width) {
  const lines = [];
  for (const paragraph of text.split(/\r?\n/)) {
    let line = "";
    for (const word of paragraph.split(" ")) {
      const tried = line ? `${line} ${word}` : word;
      if (line && context.measureText(tried).width > width) {
        lines.push(line);
        line = word;
      } else {
        line = tried;
      }
    }
    lines.push(line);
  }
  return lines;
}

function drawLabel(context, label, back) {
  if (label.opaque) {
    context.fillStyle = back;
    context.fillRect(label.left, label.top, label.width, label.height);
  }
  if (!label.caption) return;
  context.save();
  context.beginPath();
  context.rect(label.left, label.top, label.width, label.height);
  context.clip();
  context.font = cssFont(label.font);
  context.fillStyle = label.colour ?? kTextColour;
  context.textBaseline = "top";
  const lineHeight = Math.ceil(fontOf(label.font).pixels * 1.2);
  wrappedLines(context, label.caption, label.width).forEach((line, i) => {
    context.fillText(line, label.left, label.top + i * lineHeight);
  });
  context.restore();
}

function overlaps(object, [left, top, width, height]) {
  return object.left < left + width && left < object.left + object.width
    && object.top < top + height && top < object.top + object.height;
}

// Draws the boxes of game pixels `dirty` ([left, top, width, height] each)
// again, or the whole form without them. Each box grows by a pixel either
// way, for the rounding of the game's twips to pixels.
export function drawForm(canvas, form, pictures, dirty = null) {
  let boxes = dirty?.map(([left, top, width, height]) => [left - 1, top - 1, width + 2, height + 2]);
  if (canvas.width !== form.width || canvas.height !== form.height) {
    canvas.width = form.width;
    canvas.height = form.height;
    boxes = null;
  }
  const context = canvas.getContext("2d");
  context.imageSmoothingEnabled = false;
  const back = form.back ?? kDialogColour;
  context.globalCompositeOperation = "source-over";
  for (const box of boxes ?? [[0, 0, form.width, form.height]]) {
    context.save();
    context.beginPath();
    context.rect(...box);
    context.clip();
    context.fillStyle = back;
    context.fillRect(...box);
    for (let row = form.objects.length - 1; row >= 0; row--) {
      const object = form.objects[row];
      if (!object.visible || !overlaps(object, box)) continue;
      if (object.kind === "image" && object.picture) {
        const picture = pictures.get(object.picture);
        if (picture) context.drawImage(picture, object.left, object.top);
      } else if (object.kind === "label") {
        drawLabel(context, object, back);
      }
    }
    context.restore();
  }
}
