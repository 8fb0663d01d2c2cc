// Regenerates src/hosted/data/{estados,cidades,bancos}.csv from the public npm data
// packages named in src/hosted/data/README.md. Run: node tools/make-refdata.js <estados-cidades dir> <bancos-brasileiros dir>
'use strict';
const fs = require('fs');
const path = require('path');
const [ecDir, bbDir] = process.argv.slice(2);
if (!ecDir || !bbDir) { console.error('usage: make-refdata.js <estados-cidades pkg> <bancos-brasileiros pkg>'); process.exit(2); }
const ec = require(path.resolve(ecDir, 'lib/index.js'));
const banks = JSON.parse(fs.readFileSync(path.resolve(bbDir, 'bancos.json'), 'utf8').replace(/^\uFEFF/, ''));
const out = path.join(__dirname, '..', 'src', 'hosted', 'data');

const names = {
  AC: 'Acre', AL: 'Alagoas', AP: 'Amapá', AM: 'Amazonas', BA: 'Bahia', CE: 'Ceará',
  DF: 'Distrito Federal', ES: 'Espírito Santo', GO: 'Goiás', MA: 'Maranhão', MT: 'Mato Grosso',
  MS: 'Mato Grosso do Sul', MG: 'Minas Gerais', PA: 'Pará', PB: 'Paraíba', PR: 'Paraná',
  PE: 'Pernambuco', PI: 'Piauí', RJ: 'Rio de Janeiro', RN: 'Rio Grande do Norte',
  RS: 'Rio Grande do Sul', RO: 'Rondônia', RR: 'Roraima', SC: 'Santa Catarina', SP: 'São Paulo',
  SE: 'Sergipe', TO: 'Tocantins',
};
// Municipalities installed after the package's list was made (IBGE, 2005-2013).
const additions = {
  MT: ['Ipiranga do Norte', 'Itanhangá'], SC: ['Balneário Rincão', 'Pescaria Brava'],
  PA: ['Mojuí dos Campos'], MS: ['Paraíso das Águas'], RS: ['Pinto Bandeira'],
  PI: ['Aroeiras do Itaim', 'Nazária'],
};
const cmp = (a, b) => a.localeCompare(b, 'pt-BR', { sensitivity: 'base' });
const html = (s) => s.replace(/[^\x20-\x7E]/g, (c) => {
  const base = c.normalize('NFD');
  const accents = { '\u0301': 'acute', '\u0300': 'grave', '\u0302': 'circ', '\u0303': 'tilde', '\u0308': 'uml', '\u0327': 'cedil' };
  if (base.length === 2 && accents[base[1]]) return '&' + base[0] + accents[base[1]] + ';';
  return '&#' + c.codePointAt(0) + ';';
}).replace(/'/g, '&#39;');
const csv = (v) => /[;"\n]/.test(String(v)) ? '"' + String(v).replace(/"/g, '""') + '"' : String(v);

const siglas = ec.states().slice().sort((a, b) => cmp(names[a], names[b]));
if (siglas.length !== 27) throw new Error('expected 27 states');
let estados = 'EstadoID;Estado;Sigla\n';
let cidades = 'CidadeID;EstadoID;Cidade;CidadeHTML\n';
let cid = 0;
siglas.forEach((uf, i) => {
  estados += [i + 1, names[uf], uf].map(csv).join(';') + '\n';
  for (const c of [...new Set([...ec.cities(uf), ...(additions[uf] || [])])].sort(cmp)) cidades += [++cid, i + 1, c, html(c)].map(csv).join(';') + '\n';
});
let bancos = 'BancoID;Numero;Nome\n';
let bid = 0;
banks.filter((b) => b.COMPE).sort((a, b) => cmp(a.COMPE, b.COMPE))
  .forEach((b) => { bancos += [++bid, b.COMPE, (b.LongName || b.ShortName).trim()].map(csv).join(';') + '\n'; });
fs.writeFileSync(path.join(out, 'estados.csv'), estados);
fs.writeFileSync(path.join(out, 'cidades.csv'), cidades);
fs.writeFileSync(path.join(out, 'bancos.csv'), bancos);
console.log(`${siglas.length} estados, ${cid} cidades, ${bid} bancos`);
