// The labels' sans as the desktop draws it: the face's own bitmap letters,
// copied whole from one picture (fonts/sans.png, with fonts/sans.json saying
// where each letter is), set as the desktop sets them: each letter at its
// advance, words wrapped inside the box, only whole lines shown, bold drawn
// twice a pixel apart with a pixel more between letters.

export class BitmapSans {
  constructor(picture, table) {
    this.picture = picture;
    this.table = table;
    this.inked = new Map(); // colour -> the letters in that colour
  }

  static async load() {
    const [table, picture] = await Promise.all([
      fetch("fonts/sans.json").then((r) => r.json()),
      fetch("fonts/sans.png").then((r) => r.blob())
        .then((blob) => createImageBitmap(blob, { premultiplyAlpha: "none", colorSpaceConversion: "none" })),
    ]);
    return new BitmapSans(picture, table);
  }

  strike(pixels) { return this.table[String(pixels)]; }

  // Every letter of the face has its picture; a letter it lacks is drawn
  // from the outline face by the caller.
  has(strike, text) { return [...text].every((char) => char in strike.letters); }

  // The letters in `colour`: pixels of the ink where the face has them and
  // nothing elsewhere, so they lie over the scene with no edge to blend.
  lettersIn(colour) {
    let letters = this.inked.get(colour);
    if (letters) return letters;
    letters = new OffscreenCanvas(this.picture.width, this.picture.height);
    const context = letters.getContext("2d");
    context.drawImage(this.picture, 0, 0);
    context.globalCompositeOperation = "source-in";
    context.fillStyle = colour;
    context.fillRect(0, 0, letters.width, letters.height);
    this.inked.set(colour, letters);
    return letters;
  }

  advance(strike, text, spacing) {
    let width = 0;
    for (const char of text) width += strike.letters[char][3] + spacing;
    return width;
  }

  // The lines of `text` wrapped at spaces inside `width`; a word longer than
  // the width stays whole on a line of its own. Spaces at the end of a line
  // take no room.
  lines(strike, text, width, spacing) {
    const lines = [];
    for (const paragraph of text.split(/\r?\n/)) {
      const words = paragraph.split(/(?<= )/); // each word keeps the spaces after it
      let line = "";
      for (const word of words) {
        const tried = line + word;
        if (line && this.advance(strike, tried.trimEnd(), spacing) > width) {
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

  // Draws `text` in the box at (left, top) of `width` × `height` game
  // pixels, clipped by the caller; returns false when the face lacks a
  // letter of it.
  draw(context, text, { pixels, bold, colour }, left, top, width, height) {
    const strike = this.strike(pixels);
    if (!strike || !this.has(strike, text)) return false;
    const spacing = bold ? 1 : 0;
    const lineHeight = strike.ascent + strike.descent;
    const lines = this.lines(strike, text, width, spacing);
    // Only whole lines are shown, the first one in any case.
    const shown = Math.max(1, Math.min(lines.length, Math.floor(height / lineHeight)));
    const letters = this.lettersIn(colour);
    lines.slice(0, shown).forEach((line, row) => {
      let x = left;
      const y = top + row * lineHeight;
      for (const char of line) {
        const [at, start, cell, advance] = strike.letters[char];
        for (const offset of bold ? [0, 1] : [0])
          context.drawImage(letters, at, strike.top, cell, lineHeight, x + start + offset, y, cell, lineHeight);
        x += advance + spacing;
      }
    });
    return true;
  }
}
