// A form's scene to pixels: its images and labels drawn into a canvas of the
// form's size in game pixels, bottom of the z-order first, as the desktop
// draws them; the page shows the canvas at a whole zoom with no smoothing.
const kDialogColour = "#efefef";
const kTextColour = "#000000";
const kDefaultPoints = 8.25;
const kScriptFamily = '"Dancing Script"';

// The desktop's toolkit loads the classic sans from its file with its first
// strike alone, and draws every size of it at that strike's height.
const kSansStrike = 13;

// The face and its height in pixels at zoom 1, as the desktop picks them.
export function fontOf(font) {
  const points = font.points > 0 ? font.points : kDefaultPoints;
  if (font.face === "Curlz MT")
    return { family: kScriptFamily, bold: font.bold, pixels: Math.round((points * 96) / 72) };
  // The bitmap sans (text.js) at the strike the desktop picks; a letter it
  // lacks comes from the outline face at that height.
  return { family: "Tahoma, sans-serif", bold: font.bold, pixels: kSansStrike };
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

function drawLabel(context, label, back, sans, scale) {
  if (label.opaque) {
    context.fillStyle = back;
    context.fillRect(label.left, label.top, label.width, label.height);
  }
  if (!label.caption) return;
  context.save();
  context.beginPath();
  context.rect(label.left, label.top, label.width, label.height);
  context.clip();
  const face = fontOf(label.font);
  const colour = label.colour ?? kTextColour;
  const bitmap = face.family !== kScriptFamily
    && sans?.draw(context, label.caption, { ...face, colour }, label.left, label.top, label.width, label.height);
  if (!bitmap) drawSmoothText(context, label, face, colour, scale);
  context.restore();
}

// An outline face, written at the canvas's own resolution as the desktop
// writes its smooth labels at the screen's: each line's baseline an ascent
// below its top, both on whole device pixels.
function drawSmoothText(context, label, face, colour, scale) {
  context.setTransform(1, 0, 0, 1, 0, 0);
  context.font = `${face.bold ? "bold " : ""}${face.pixels * scale}px ${face.family}`;
  context.fillStyle = colour;
  context.textBaseline = "alphabetic";
  const metrics = context.measureText(label.caption);
  const ascent = Math.round(metrics.fontBoundingBoxAscent);
  const lineHeight = ascent + Math.round(metrics.fontBoundingBoxDescent);
  wrappedLines(context, label.caption, label.width * scale).forEach((line, i) => {
    context.fillText(line, label.left * scale, label.top * scale + ascent + i * lineHeight);
  });
}

function overlaps(object, [left, top, width, height]) {
  return object.left < left + width && left < object.left + object.width
    && object.top < top + height && top < object.top + object.height;
}

// Draws the boxes of game pixels `dirty` ([left, top, width, height] each)
// again, or the whole form without them, at `scale` device pixels a game
// pixel: pictures and the bitmap sans grow by whole pixels, unsmoothed, and
// the smooth face is written at that size. Each box grows by a pixel either
// way, for the rounding of the game's twips to pixels.
export function drawForm(canvas, form, pictures, sans, scale, dirty = null) {
  let boxes = dirty?.map(([left, top, width, height]) => [left - 1, top - 1, width + 2, height + 2]);
  if (canvas.width !== form.width * scale || canvas.height !== form.height * scale) {
    canvas.width = form.width * scale;
    canvas.height = form.height * scale;
    boxes = null;
  }
  const context = canvas.getContext("2d");
  context.imageSmoothingEnabled = false;
  const back = form.back ?? kDialogColour;
  context.globalCompositeOperation = "source-over";
  for (const box of boxes ?? [[0, 0, form.width, form.height]]) {
    context.save();
    context.setTransform(scale, 0, 0, scale, 0, 0);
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
        drawLabel(context, object, back, sans, scale);
      }
    }
    context.restore();
  }
}
