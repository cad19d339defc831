// Composes contact sheets of the rendered PNGs on the light and dark playful backgrounds,
// each picture at every size the pages draw it (2x), to check them by eye.
// Usage: npm run preview [-- <output dir>]   (default: the system temp dir)
import sharp from 'sharp';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { PICTURES } from './render.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..');
const outDir = process.argv[2] ?? tmpdir();

// logical sizes at which each picture is shown
const USES = {
  'app_icon.png': [120, 88],
  'icon-rainbow.png': [96],
  'keycap-a.png': [56, 26],
  'keycap-b.png': [52],
  'keycap-c.png': [54],
  'star-yellow-large.png': [44, 36, 26],
  'star-pink-medium.png': [36, 32],
  'star-blue-small-2.png': [32, 26],
  'icon-character-zi.png': [140, 52, 28],
  'icon-platform-stack.png': [40, 26],
};
const BACKGROUNDS = { light: '#FFF9F0', dark: '#1A1520', standard_light: '#EFF6FF', standard_dark: '#1A1F2E' };
const GAP = 24;

async function sheet(name, colour) {
  const tiles = [];
  let x = GAP, y = GAP, rowH = 0;
  const width = 1400;
  for (const [, out] of PICTURES) {
    const file = out.split('/').pop();
    for (const logical of USES[file]) {
      const px = logical * 2;
      if (x + px + GAP > width) { x = GAP; y += rowH + GAP; rowH = 0; }
      let img = sharp(join(root, out)).resize(px, px, { kernel: 'lanczos3' });
      if (file === 'app_icon.png') {
        // the logo is clipped to a rounded square by the page (radius 32/120 or 22/88)
        const r = logical === 120 ? 64 : 44;
        const mask = Buffer.from(`<svg width="${px}" height="${px}"><rect width="${px}" height="${px}" rx="${r}" fill="#fff"/></svg>`);
        img = sharp(await img.png().toBuffer()).composite([{ input: mask, blend: 'dest-in' }]);
      }
      tiles.push({ input: await img.png().toBuffer(), left: x, top: y });
      x += px + GAP; rowH = Math.max(rowH, px);
    }
  }
  const height = y + rowH + GAP;
  const target = join(outDir, `preview_${name}.png`);
  await sharp({ create: { width, height, channels: 4, background: colour } }).composite(tiles).png().toFile(target);
  console.log(target);
}

for (const [name, colour] of Object.entries(BACKGROUNDS)) await sheet(name, colour);
