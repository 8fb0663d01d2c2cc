// Writes the template job families (src/hosted/data/modelo_*.csv): the families a new
// company receives at its first access, chosen by its market, with their functions,
// responsibilities, job titles, career-plan levels, the level links and the shared knowledge
// and skill catalogue they use. The titles follow the Brazilian occupational classification
// (CBO 2002); the salary bands are our own estimates. Run: node tools/make-familias-modelo.js
'use strict';
const fs = require('fs');
const path = require('path');
const out = path.join(__dirname, '..', 'src', 'hosted', 'data');
const DATA = '2026-01-15 00:00:00';

// ---- shared knowledge and skill catalogue (EmpresaID empty) ----------------------------
// key: [group, kind C knowledge / H skill, text, [specialist knowledge]]
const grupos = ['Esquadrias e vidros', 'Segurança do trabalho', 'Administração e escritório',
  'Atendimento e vendas', 'Logística e transporte'];
const cha = {
  projeto: [0, 'C', 'Leitura e interpretação de projetos de esquadrias', [
    'Tipologias de esquadrias: de correr, de abrir, maxim-ar, pivotante e fixa',
    'Catálogos de perfis e acessórios das linhas de alumínio']],
  vidro: [0, 'C', 'Tipos de vidro e suas aplicações', [
    'Vidros de segurança: temperado e laminado e onde a norma os exige',
    'Vidro insulado, de controle solar e acústico']],
  vedacao: [0, 'C', 'Vedação e estanqueidade de esquadrias', [
    'Selantes, gaxetas e escovas de vedação']],
  serra: [0, 'H', 'Operação de serra de corte de perfis, puncionadeira e copiadora', []],
  medicao: [0, 'H', 'Medição de vãos com prumo, nível e esquadro', []],
  manuseio: [0, 'H', 'Manuseio seguro de chapas de vidro com ventosas e cavaletes', []],
  nr35: [1, 'C', 'NR-35: trabalho em altura', ['Sistemas de ancoragem e cinto tipo paraquedista']],
  nr12: [1, 'C', 'NR-12: segurança em máquinas e equipamentos', []],
  nr6: [1, 'C', 'NR-6: equipamentos de proteção individual', []],
  epi: [1, 'H', 'Uso e conservação de EPI', []],
  dp: [2, 'C', 'Rotinas de departamento pessoal', [
    'Admissão, férias, rescisão e eventos do eSocial', 'Encargos sobre a folha: INSS, FGTS e IRRF']],
  planilha: [2, 'C', 'Planilhas eletrônicas', ['Fórmulas, filtros e tabelas dinâmicas']],
  contab: [2, 'C', 'Contabilidade e rotinas fiscais', ['Conciliação bancária', 'Apuração de tributos do Simples Nacional']],
  redacao: [2, 'H', 'Redação de documentos e correspondências', []],
  arquivo: [2, 'H', 'Organização de arquivos e documentos', []],
  vendas: [3, 'C', 'Técnicas de vendas', []],
  cdc: [3, 'C', 'Código de Defesa do Consumidor', []],
  atendimento: [3, 'H', 'Atendimento ao cliente', []],
  negociacao: [3, 'H', 'Negociação', []],
  caixa: [3, 'H', 'Operação de caixa e meios de pagamento', []],
  estoque: [4, 'C', 'Controle de estoque', ['Inventário rotativo e curva ABC']],
  transito: [4, 'C', 'Legislação de trânsito e transporte de cargas', ['Amarração de cargas e transporte de vidros']],
  defensiva: [4, 'H', 'Direção defensiva', []],
  empilhadeira: [4, 'H', 'Operação de empilhadeira', []],
};

// ---- functions: [name, [responsibilities], [catalogue items]] ---------------------------
const funcoes = {
  corte: ['Corte e usinagem de perfis', [
    'Conferir a ordem de produção e separar os perfis de alumínio indicados',
    'Cortar os perfis nas medidas da ordem de produção, no ângulo pedido',
    'Usinar furos, rasgos e encaixes com puncionadeira e copiadora',
    'Identificar e organizar as peças cortadas por pedido ou lote'], ['projeto', 'serra', 'nr12']],
  montagem: ['Montagem de esquadrias', [
    'Montar quadros e folhas com cantoneiras, parafusos e acessórios',
    'Instalar escovas, guarnições, roldanas e fechos',
    'Conferir esquadro, funcionamento e acabamento da peça montada',
    'Aplicar selante nas junções conforme o procedimento'], ['projeto', 'vedacao', 'medicao']],
  qualidade: ['Controle de qualidade e embalagem', [
    'Inspecionar dimensões e acabamento de amostras de cada lote',
    'Registrar não conformidades e separar peças para retrabalho',
    'Embalar e etiquetar as esquadrias para a expedição'], ['projeto', 'medicao']],
  almox: ['Almoxarifado e expedição', [
    'Receber perfis, vidros e acessórios e conferi-los com a nota fiscal',
    'Registrar entradas e saídas e manter o inventário do estoque',
    'Separar, conferir e carregar os pedidos da expedição'], ['estoque', 'empilhadeira', 'epi']],
  seguranca: ['Segurança do trabalho', [
    'Inspecionar máquinas e proteções conforme a NR-12',
    'Orientar e fiscalizar o uso de EPI',
    'Investigar acidentes e propor ações preventivas',
    'Ministrar a integração e os treinamentos de segurança'], ['nr12', 'nr6', 'nr35']],
  orcamento: ['Medição e orçamento', [
    'Medir os vãos na obra e registrá-los em croqui',
    'Especificar tipologia, linha de perfis e vidro conforme o projeto',
    'Elaborar o orçamento de materiais, mão de obra e prazo',
    'Acompanhar a aprovação do orçamento com o cliente'], ['projeto', 'vidro', 'medicao', 'vendas', 'negociacao']],
  envidracamento: ['Envidraçamento', [
    'Conferir medidas e tipo do vidro recebido',
    'Assentar o vidro com calços, baguetes e gaxetas',
    'Vedar com selante e limpar a peça pronta'], ['vidro', 'vedacao', 'manuseio']],
  compras: ['Compras e almoxarifado', [
    'Cotar e comprar perfis, vidros e acessórios',
    'Acompanhar os prazos de entrega dos fornecedores',
    'Receber, conferir e armazenar os materiais'], ['estoque', 'negociacao', 'planilha']],
  entrega: ['Entrega', [
    'Planejar a rota e a ordem de carga das entregas',
    'Amarrar esquadrias e vidros no cavalete do veículo',
    'Conduzir o veículo conforme a legislação de trânsito',
    'Colher a assinatura do recebimento'], ['transito', 'defensiva', 'manuseio']],
  preparacao: ['Preparação da obra', [
    'Conferir vãos, prumo, nível e esquadro antes da instalação',
    'Verificar contramarcos e as condições da alvenaria',
    'Isolar e sinalizar a área de trabalho'], ['medicao', 'projeto', 'epi']],
  instalacaoEsq: ['Instalação de esquadrias', [
    'Fixar as esquadrias no contramarco ou na alvenaria',
    'Regular folhas, fechos e roldanas',
    'Vedar o perímetro com selante',
    'Testar funcionamento e estanqueidade com o cliente'], ['vedacao', 'projeto', 'nr35']],
  instalacaoVidro: ['Instalação de vidros', [
    'Instalar vidros temperados, laminados e espelhos com as ferragens indicadas',
    'Montar boxes, guarda-corpos e fechamentos de sacada',
    'Vedar e dar acabamento à instalação'], ['vidro', 'manuseio', 'nr35']],
  transporte: ['Transporte e manuseio de vidros', [
    'Carregar e descarregar vidros com ventosas e cavaletes',
    'Levar os vidros pela obra no caminho planejado',
    'Armazenar os vidros inclinados e protegidos na obra'], ['manuseio', 'transito', 'defensiva']],
  altura: ['Segurança em altura', [
    'Inspecionar cintos, talabartes e pontos de ancoragem',
    'Emitir e controlar a permissão de trabalho em altura',
    'Conduzir a análise preliminar de riscos com a equipe'], ['nr35', 'nr6']],
  administrativo: ['Rotinas administrativas', [
    'Emitir e arquivar documentos, notas e correspondências',
    'Controlar contas a pagar e a receber',
    'Atualizar planilhas e relatórios da área',
    'Atender fornecedores e prestadores de serviço'], ['planilha', 'redacao', 'arquivo']],
  recepcao: ['Recepção e atendimento', [
    'Recepcionar visitantes e clientes e encaminhá-los',
    'Atender e transferir ligações e anotar recados',
    'Controlar a agenda das salas e a correspondência'], ['atendimento', 'redacao']],
  pessoas: ['Gestão de pessoas', [
    'Conduzir o recrutamento e a seleção',
    'Preparar admissões, férias e desligamentos',
    'Acompanhar as avaliações de desempenho e os treinamentos',
    'Conferir a folha de pagamento e os encargos'], ['dp', 'planilha', 'redacao']],
  contabilidade: ['Contabilidade e finanças', [
    'Classificar e lançar os documentos contábeis',
    'Conciliar as contas bancárias',
    'Apurar tributos e preparar as obrigações acessórias'], ['contab', 'planilha']],
  vendas: ['Vendas e atendimento ao cliente', [
    'Atender os clientes e identificar suas necessidades',
    'Apresentar produtos, preços e condições de pagamento',
    'Registrar pedidos e acompanhar a entrega',
    'Manter o cadastro e o pós-venda dos clientes'], ['vendas', 'cdc', 'atendimento', 'negociacao']],
  caixa: ['Caixa', [
    'Registrar as vendas e receber os pagamentos',
    'Conferir e fechar o caixa ao fim do turno',
    'Emitir cupons e notas fiscais ao consumidor'], ['caixa', 'atendimento', 'cdc']],
  reposicao: ['Reposição e estoque da loja', [
    'Repor e organizar as mercadorias nas gôndolas',
    'Conferir validades e etiquetas de preço',
    'Apoiar o inventário da loja'], ['estoque', 'atendimento']],
  limpeza: ['Conservação e limpeza', [
    'Limpar e conservar ambientes e mobiliário',
    'Controlar o consumo dos materiais de limpeza',
    'Separar os resíduos para a coleta seletiva'], ['epi', 'nr6']],
  gestao: ['Gestão administrativa', [
    'Planejar e acompanhar o orçamento da área',
    'Definir e acompanhar metas e indicadores',
    'Coordenar as equipes administrativas'], ['planilha', 'contab', 'negociacao']],
};

// ---- job titles: [CBO code, title, description, monthly salary of the first level, functions]
const titulos = {
  alimentador: ['7842-05', 'Alimentador de linha de produção',
    'Abastece a linha com perfis e acessórios, faz cortes simples e apoia a inspeção e a embalagem.', 1800],
  serralheiro: ['7244-40', 'Serralheiro',
    'Corta, usina e monta esquadrias de alumínio a partir do projeto e da ordem de produção.', 2600],
  empilhadeira: ['7822-20', 'Operador de empilhadeira',
    'Movimenta perfis, vidros e pedidos prontos com a empilhadeira, no almoxarifado e na expedição.', 2300],
  almoxarife: ['4141-05', 'Almoxarife',
    'Recebe, confere, guarda e entrega materiais e mantém o inventário do estoque.', 2300],
  tecSeguranca: ['3516-05', 'Técnico de segurança do trabalho',
    'Inspeciona condições de trabalho, orienta o uso de EPI e conduz as ações de prevenção de acidentes.', 3600],
  assistVendas: ['3541-25', 'Assistente de vendas',
    'Mede vãos, especifica esquadrias e vidros e prepara os orçamentos dos clientes.', 2300],
  vidraceiro: ['7163-05', 'Vidraceiro',
    'Corta, assenta e veda vidros em esquadrias na fábrica.', 2400],
  comprador: ['3542-05', 'Comprador',
    'Cota e compra perfis, vidros e acessórios e acompanha os fornecedores.', 3000],
  motorista: ['7825-10', 'Motorista de caminhão',
    'Conduz o caminhão das entregas e responde pela amarração e pela integridade da carga.', 2900],
  vidraceiroObra: ['7163-10', 'Vidraceiro (edificações)',
    'Instala esquadrias, vidros, boxes e guarda-corpos nas obras dos clientes.', 2500],
  servente: ['7170-20', 'Servente de obras',
    'Ajuda na instalação: prepara a área, carrega materiais e apoia o vidraceiro.', 1800],
  ajudMotorista: ['7832-25', 'Ajudante de motorista',
    'Carrega, descarrega e confere a carga das entregas junto com o motorista.', 1800],
  auxEscritorio: ['4110-05', 'Auxiliar de escritório',
    'Executa as rotinas de escritório: documentos, arquivo, planilhas e atendimento a fornecedores.', 1800],
  assistAdm: ['4110-10', 'Assistente administrativo',
    'Conduz as rotinas administrativas e apoia o departamento pessoal.', 2400],
  recepcionista: ['4221-05', 'Recepcionista, em geral',
    'Recebe visitantes e clientes, atende ligações e organiza a agenda e a correspondência.', 1900],
  analistaRH: ['2524-05', 'Analista de recursos humanos',
    'Conduz seleção, admissões, desligamentos, avaliações e treinamentos.', 3800],
  tecContab: ['3511-05', 'Técnico de contabilidade',
    'Classifica e lança documentos, concilia contas e apura tributos.', 3000],
  vendedor: ['5211-10', 'Vendedor de comércio varejista',
    'Atende clientes, apresenta produtos e registra pedidos.', 1900],
  operadorCaixa: ['4211-25', 'Operador de caixa',
    'Registra as vendas, recebe pagamentos e fecha o caixa.', 1800],
  repositor: ['5211-25', 'Repositor de mercadorias',
    'Repõe e organiza mercadorias e confere validades e preços.', 1750],
  faxineiro: ['5143-20', 'Faxineiro',
    'Limpa e conserva ambientes, mobiliário e áreas comuns.', 1700],
  supervisorAdm: ['4101-05', 'Supervisor administrativo',
    'Coordena a equipe administrativa e o atendimento, com metas e indicadores.', 4500],
  gerenteAdm: ['1421-05', 'Gerente administrativo',
    'Responde pelo orçamento, pelas metas e pelas equipes administrativas.', 7500],
};

// ---- the families: id, code, name, description, Matriz, [title, [functions]] ------------
const familias = [
  [405, 'ESQPAD', 'Fabricação de Esquadrias Padronizadas',
    'Fábrica de esquadrias de alumínio em série, de medidas padronizadas: corte, montagem, qualidade, estoque e segurança.', 1,
    [['alimentador', ['corte', 'qualidade']], ['serralheiro', ['corte', 'montagem']], ['empilhadeira', ['almox']],
     ['almoxarife', ['almox']], ['tecSeguranca', ['seguranca']]]],
  [406, 'ESQMED', 'Fabricação de Esquadrias sob Medida',
    'Fábrica de esquadrias de alumínio sob medida: orçamento, corte, montagem, envidraçamento, compras e entrega.', 1,
    [['assistVendas', ['orcamento']], ['serralheiro', ['corte', 'montagem']], ['vidraceiro', ['envidracamento', 'montagem']],
     ['comprador', ['compras']], ['almoxarife', ['compras']], ['motorista', ['entrega']]]],
  [560, 'INSTAL', 'Instalação de Esquadrias e Vidros',
    'Equipes de obra que instalam esquadrias, vidros, boxes e guarda-corpos, com o transporte e a segurança em altura.', 1,
    [['vidraceiroObra', ['preparacao', 'instalacaoEsq', 'instalacaoVidro']], ['servente', ['preparacao', 'transporte']],
     ['motorista', ['transporte']], ['ajudMotorista', ['transporte']], ['tecSeguranca', ['altura']]]],
  [791, 'ADMCOM', 'Administrativo e Comercial',
    'Cargos administrativos, de pessoal, financeiros, de vendas e de apoio, comuns a empresas de qualquer ramo.', 0,
    [['auxEscritorio', ['administrativo']], ['assistAdm', ['administrativo', 'pessoas']], ['recepcionista', ['recepcao']],
     ['analistaRH', ['pessoas']], ['tecContab', ['contabilidade']], ['vendedor', ['vendas']],
     ['operadorCaixa', ['caixa']], ['repositor', ['reposicao']], ['faxineiro', ['limpeza']],
     ['gerenteAdm', ['gestao', 'administrativo']]]],
  [890, 'GERAL', 'Cargos Gerais',
    'Cargos de escritório, atendimento, vendas e pessoal, ponto de partida para qualquer empresa.', 0,
    [['auxEscritorio', ['administrativo']], ['assistAdm', ['administrativo', 'pessoas']], ['recepcionista', ['recepcao']],
     ['vendedor', ['vendas']], ['analistaRH', ['pessoas']], ['supervisorAdm', ['gestao', 'recepcao']]]],
];

// Three levels per title: I from admission to 12 months, II up to 36, III up to 60; each
// band ends where the next begins. Ordem 1 is the highest level.
const niveis = [['I', 1.00, 1.15, 0, 12, 3], ['II', 1.15, 1.35, 12, 36, 2], ['III', 1.35, 1.60, 36, 60, 1]];
const dezena = (v) => Math.round(v / 10) * 10;

// ---- rows -------------------------------------------------------------------------------
const csv = (v) => v === null || v === undefined ? '' : (/[;"\n]/.test(String(v)) ? '"' + String(v).replace(/"/g, '""') + '"' : String(v));
const tabela = (colunas) => ({ colunas, linhas: [] });
const t = {
  grupo: tabela(['GrupoCHAID', 'EmpresaID', 'Nome', 'UltimaAtualizacao', 'GrupoCHAIDPai']),
  generico: tabela(['GenericoCHAID', 'EmpresaID', 'GrupoCHAID', 'Descricao', 'Tipo', 'UltimaAtualizacao', 'GenericoCHAIDPai']),
  especialista: tabela(['EspecialistaCHAID', 'EmpresaID', 'GenericoCHAID', 'Descricao', 'UltimaAtualizacao', 'EspecialistaCHAIDPai']),
  familia: tabela(['FamiliaID', 'EmpresaID', 'Codigo', 'Familia', 'Descricao', 'Matriz', 'UltimaAtualizacao', 'FamiliaIDPai', 'flag_Exibir']),
  titulo: tabela(['TituloID', 'EmpresaID', 'FamiliaID', 'Codigo', 'Titulo', 'Descricao', 'Ocultar', 'UltimaAtualizacao']),
  nivel: tabela(['TituloPlanoCarreiraID', 'TituloID', 'Titulo', 'SalarioInicio', 'SalarioFim', 'ReajusteMax', 'Mes', 'MesFim', 'Ordem', 'Tipo']),
  funcao: tabela(['AreaAtividadeID', 'EmpresaID', 'FamiliaID', 'Area', 'UltimaAtualizacao']),
  atividade: tabela(['AtividadeID', 'AreaAtividadeID', 'Atividade', 'UltimaAtualizacao', 'Ordem']),
  funcaoCHA: tabela(['AreaAtividadeCHAGenericoID', 'AreaAtividadeID', 'GenericoCHAID']),
  funcaoEsp: tabela(['AreaAtividadeCHAEspecialistaID', 'AreaAtividadeCHAGenericoID', 'EspecialistaCHAID']),
  vinculo: tabela(['TituloAreaAtividadeID', 'TituloID', 'AreaAtividadeID', 'TituloPlanoCarreiraID']),
  vinculoAtividade: tabela(['TAAAtividadeID', 'TituloAreaAtividadeID', 'AtividadeID', 'Ordem']),
  vinculoCHA: tabela(['TAAAACHAGenericoID', 'AreaAtividadeCHAGenericoID', 'TituloAreaAtividadeID']),
};

grupos.forEach((nome, i) => t.grupo.linhas.push([i + 1, null, nome, DATA, null]));
const genericoID = {};
const especialistasDe = {};
let esp = 0;
Object.entries(cha).forEach(([chave, [grupo, tipo, texto, especialistas]], i) => {
  genericoID[chave] = i + 1;
  t.generico.linhas.push([i + 1, null, grupo + 1, texto, tipo, DATA, null]);
  especialistasDe[chave] = especialistas.map((e) => {
    esp += 1;
    t.especialista.linhas.push([esp, null, i + 1, e, DATA, null]);
    return esp;
  });
});

let funcaoCHA = 0;
let funcaoEsp = 0;
let vinculoCHA = 0;
for (const [id, codigo, nome, descricao, matriz, cargos] of familias) {
  t.familia.linhas.push([id, null, codigo, nome, descricao, matriz, DATA, null, 1]);
  // Keys of the family's rows: the family's id times 1000 plus a sequence.
  const seq = { titulo: 0, nivel: 0, funcao: 0, atividade: 0, vinculo: 0, vinculoAtividade: 0 };
  const proximo = (k) => id * 1000 + (++seq[k]);
  const funcaoID = {};
  const atividadesDe = {};
  const chaDe = {};
  const usadas = [...new Set(cargos.flatMap(([, fs]) => fs))];
  for (const chave of usadas) {
    const [area, responsabilidades, itens] = funcoes[chave];
    const fid = proximo('funcao');
    funcaoID[chave] = fid;
    t.funcao.linhas.push([fid, null, id, area, DATA]);
    atividadesDe[chave] = responsabilidades.map((texto, ordem) => {
      const aid = proximo('atividade');
      t.atividade.linhas.push([aid, fid, texto, DATA, ordem + 1]);
      return aid;
    });
    chaDe[chave] = itens.map((item) => {
      funcaoCHA += 1;
      t.funcaoCHA.linhas.push([funcaoCHA, fid, genericoID[item]]);
      for (const e of especialistasDe[item]) {
        funcaoEsp += 1;
        t.funcaoEsp.linhas.push([funcaoEsp, funcaoCHA, e]);
      }
      return funcaoCHA;
    });
  }
  for (const [chave, fs] of cargos) {
    const [cbo, titulo, descricao, base] = titulos[chave];
    const tid = proximo('titulo');
    t.titulo.linhas.push([tid, null, id, cbo, titulo, descricao + ' Referência CBO 2002: ' + cbo + '.', 0, DATA]);
    niveis.forEach(([romano, de, ate, mes, mesFim, ordem], n) => {
      const inicio = dezena(base * de);
      const fim = dezena(base * ate);
      const reajuste = (Math.round(fim * 10000 / inicio) / 100 - 100).toFixed(2);
      const nid = proximo('nivel');
      t.nivel.linhas.push([nid, tid, titulo + ' ' + romano, inicio.toFixed(2), fim.toFixed(2), reajuste, mes, mesFim, ordem, 'M']);
      // Every level exercises the title's functions; a higher level takes more of each
      // function's responsibilities and all of its knowledge and skills.
      for (const f of fs) {
        const vid = proximo('vinculo');
        t.vinculo.linhas.push([vid, tid, funcaoID[f], nid]);
        const quantas = Math.min(atividadesDe[f].length, n + 2);
        atividadesDe[f].slice(0, quantas).forEach((aid, ordemResp) => {
          t.vinculoAtividade.linhas.push([proximo('vinculoAtividade'), vid, aid, ordemResp + 1]);
        });
        const itens = n === 0 ? chaDe[f].slice(0, 1) : chaDe[f];
        for (const lig of itens) {
          vinculoCHA += 1;
          t.vinculoCHA.linhas.push([vinculoCHA, lig, vid]);
        }
      }
    });
  }
}

const arquivos = {
  grupo: 'modelo_grupo_cha.csv', generico: 'modelo_generico_cha.csv', especialista: 'modelo_especialista_cha.csv',
  familia: 'modelo_familia.csv', titulo: 'modelo_titulo.csv', nivel: 'modelo_titulo_plano_carreira.csv',
  funcao: 'modelo_area_atividade.csv', atividade: 'modelo_atividade.csv',
  funcaoCHA: 'modelo_area_atividade_cha_generico.csv', funcaoEsp: 'modelo_area_atividade_cha_especialista.csv',
  vinculo: 'modelo_titulo_area_atividade.csv', vinculoAtividade: 'modelo_titulo_area_atividade_atividade.csv',
  vinculoCHA: 'modelo_taaaa_cha_generico.csv',
};
for (const [k, arquivo] of Object.entries(arquivos)) {
  const { colunas, linhas } = t[k];
  fs.writeFileSync(path.join(out, arquivo), [colunas.join(';'), ...linhas.map((l) => l.map(csv).join(';'))].join('\n') + '\n');
  console.log(arquivo, linhas.length);
}
