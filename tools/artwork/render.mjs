// Renders the hand-written SVG sources in svg/ to the PNGs the program ships.
// Each picture is rendered at twice the largest logical size at which a page draws it,
// so it stays sharp on 2x screens and is only ever scaled down.
// Usage: npm run render   (writes into ../../assets/)
import sharp from 'sharp';
import { readFile, mkdir } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..');
const SCALE = 2;

// source file, output path, largest logical size (pixels) the pages use
export const PICTURES = [
  ['app_icon.svg', 'assets/brand/app_icon.png', 120], // welcome page logo 120, about page 88
  ['icon-rainbow.svg', 'assets/decor/playful/icon-rainbow.png', 96], // welcome background
  ['keycap-a.svg', 'assets/decor/playful/keycap-a.png', 56], // welcome background 56, tab icon 26
  ['keycap-b.svg', 'assets/decor/playful/keycap-b.png', 52], // welcome background
  ['keycap-c.svg', 'assets/decor/playful/keycap-c.png', 54], // welcome background
  ['star-yellow-large.svg', 'assets/decor/playful/star-yellow-large.png', 44], // welcome 44, shell 36, tab 26
  ['star-pink-medium.svg', 'assets/decor/playful/star-pink-medium.png', 36], // welcome 36, shell 32
  ['star-blue-small-2.svg', 'assets/decor/playful/star-blue-small-2.png', 32], // welcome 32, tab 26
  ['icon-character-zi.svg', 'assets/decor/playful/icon-character-zi.png', 140], // welcome logo 140, shell 52, bubble 28
  ['icon-platform-stack.svg', 'assets/decor/playful/icon-platform-stack.png', 40], // shell 40, tab 26
];

async function renderOne([src, out, logical]) {
  const svg = await readFile(join(here, 'svg', src));
  const size = logical * SCALE;
  // The SVG's width/height are its logical size; density 72 * SCALE renders it at SCALE x.
  const { data, info } = await sharp(svg, { density: 72 * SCALE })
    .png({ compressionLevel: 9, adaptiveFiltering: true })
    .toBuffer({ resolveWithObject: true });
  if (info.width !== size || info.height !== size) {
    throw new Error(`${src}: rendered ${info.width}x${info.height}, expected ${size}x${size}` +
      ' (the SVG width/height must equal the logical size)');
  }
  const target = join(root, out);
  await mkdir(dirname(target), { recursive: true });
  await sharp(data).png({ compressionLevel: 9, adaptiveFiltering: true }).toFile(target);
  console.log(`${out}  ${size}x${size}`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  for (const p of PICTURES) await renderOne(p);
}
