#include "shell/Comandos.h"

#include "core/RegistroNucleo.h"
#include "core/uConexao.h"
#include "core/uRegistro.h"
#include "employees/RegistroColaboradores.h"
#include "jobs/RegistroCargos.h"
#include "personnel/RegistroPessoal.h"
#include "platform/Error.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"
#include "profiles/RegistroPerfis.h"
#include "recruitment/RegistroRecrutamento.h"
#include "shell/ufrmPrincipal.h"
#include "shell/ufrmSobre.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <optional>

using platform::ui::Glyph;

namespace {

// Columns: action (its access item has the same name), caption, hint, icon, ribbon
// places, menu places, form, options.
const QVector<Comando> kComandos = {
    {"actOcupacoes", "Ocupações",
     "Estrutura de cargos: famílias, cargos, planos de carreira, funções e responsabilidades",
     {Glyph::OrgChart, QColor(0x2f6db5)}, "Cadastro/Principal", "Cadastro",
     "TfrmOcupacao", 0},
    {"actColaborador", "Colaboradores",
     "Cadastro de colaboradores e candidatos",
     {Glyph::People, QColor(0x2f6db5)}, "Cadastro/Principal", "Cadastro",
     "TfrmColaboradores", 0},
    {"actEquipe", "Equipes",
     "Cadastro de equipes e seus membros",
     {Glyph::Team, QColor(0x2f6db5)}, "Cadastro/Principal", "Cadastro",
     "TfrmEquipe", 0},
    {"actBeneficio", "&Benefícios",
     "Cadastro de benefícios e planos de saúde",
     {Glyph::Gift, QColor(0x2f6db5)}, "Cadastro/Outros", "Cadastro",
     "TfrmBeneficio", 0},
    {"actCadastroLocalTrabalho", "&Local de Trabalho",
     "Cadastro dos locais de trabalho",
     {Glyph::Map, QColor(0x2f6db5)}, "Cadastro/Outros", "Cadastro",
     "TfrmLocalTrabalho", 0},
    {"actFeriado", "&Feriados",
     "Cadastro de feriados nacionais, estaduais e municipais",
     {Glyph::Flag, QColor(0x2f6db5)}, "Cadastro/Outros", "Cadastro",
     "TfrmFeriado", 0},
    {"actEmpresaFilial", "&Filial",
     "Cadastro das filiais da empresa",
     {Glyph::Building, QColor(0x2f6db5), Glyph::Plus, QColor(0x2e8b57)}, "Cadastro/Outros", "Cadastro",
     "TfrmEmpresaFilial", 0},
    {"actCategoria", "Categor&ias",
     "Cadastro de categorias e tipos de ocorrência",
     {Glyph::Box, QColor(0x2f6db5), Glyph::Pencil, QColor(0xc8961e)}, "Cadastro/Outros", "Cadastro",
     "TfrmCadastroCategoria", 0},
    {"actCHA", "Co&nhecimentos e Habilidades",
     "Catálogo de conhecimentos, habilidades e atitudes",
     {Glyph::Book, QColor(0x2f6db5)}, "Cadastro/Outros", "Cadastro",
     "TfrmCHA", 0},
    {"actCriterioAvaliacao", "Critérios de Avaliação",
     "Critérios ponderados de avaliação de candidatos",
     {Glyph::Scales, QColor(0x2f6db5)}, "Cadastro/Outros", "Cadastro",
     "TfrmCriterioAvaliacao", 0},
    {"actControleEstoque", "Contro&le de Estoque",
     "Itens de estoque, entradas, saídas e entregas de EPI",
     {Glyph::Box, QColor(0x2e8b57)}, "Gestão/Principal", "Gestão",
     "TfrmControleEstoque", 0},
    {"actGestaoOcorrências", "Ocorrências",
     "Registro e acompanhamento das ocorrências dos colaboradores",
     {Glyph::Warning, QColor(0xc8961e)}, "Gestão/Principal", "Gestão",
     "TfrmGestaoOcorrencias", Opcao::SemConexao},
    {"actGestaoFerias", "Férias",
     "Gestão dos períodos aquisitivos e das férias dos colaboradores",
     {Glyph::Calendar, QColor(0x2e8b57), Glyph::Star, QColor(0xc8961e)}, "Gestão/Principal", "Gestão/Férias",
     "TfrmGestaoFeriasFinal", 0},
    {"actCalendario", "&Calendário",
     "Calendário mensal com todos os eventos datados",
     {Glyph::Calendar, QColor(0x2f6db5)}, "Gestão/Principal", "Gestão",
     "TfrmCalendario", 0},
    {"actProcessoSelecaoCandidato", "Candidatos",
     "Processos de seleção e seus candidatos",
     {Glyph::Person, QColor(0x2e8b57), Glyph::Search, QColor(0x2f6db5)}, "Gestão/Principal", "Gestão",
     "TfrmColaboradoresProcessoSelecaoFinal", 0},
    {"actFolhaPagamento", "&Folha de Pagamento",
     "Fechamento da folha de pagamento",
     {Glyph::Money, QColor(0xc8961e)}, "Gestão/Financeiro", "Financeiro",
     "TfrmFechamentoFolhaPagamento", 0},
    {"actRelatorioHolerite", "Holerites",
     "Impressão dos holerites",
     {Glyph::Document, QColor(0xc8961e), Glyph::Money, QColor(0x2e8b57)}, "Gestão/Financeiro;Relatórios/Gestão Financeira", "Financeiro;Relatórios/Gestão Financeira",
     "TfrmRelatorioFolhaPagamentoHoleriteSeleciona", 0},
    {"actResumoFinanceiroPagamento", "Resumo Financeiro de Pagamentos",
     "Resumo financeiro dos pagamentos da folha",
     {Glyph::Chart, QColor(0xc8961e), Glyph::Money, QColor(0x2e8b57)}, "Gestão/Financeiro", "Financeiro",
     "TfrmRelatorioFolhaPagamentoResumo", 0},
    {"actReajusteSalarial", "&Rejuste Salarial",
     "Reajuste salarial coletivo",
     {Glyph::ArrowUp, QColor(0x2e8b57), Glyph::Money, QColor(0xc8961e)}, "Gestão/Financeiro", "Financeiro",
     "TfrmReajusteSalarial", 0},
    {"actGestaoEmprestimo", "&Empréstimos",
     "Empréstimos aos colaboradores e suas parcelas",
     {Glyph::Money, QColor(0x2f6db5), Glyph::Clock, QColor(0xc8961e)}, "Gestão/Financeiro", "Financeiro",
     "TfrmGestaoEmprestimo", Opcao::SemConexao},
    {"actBudget", "&Budgets",
     "Orçamentos por categoria",
     {Glyph::Card, QColor(0xc8961e)}, "Gestão/Financeiro", "Financeiro",
     "TfrmBudget", 0},
    {"actCriarAcompanhamento", "Criar Metas e Indicadores",
     "Pacotes de desenvolvimento de equipes: metas, indicadores e reuniões",
     {Glyph::Target, QColor(0x2e8b57), Glyph::Plus, QColor(0x2f6db5)}, "Gestão/Outros", "Gestão",
     "TfrmDesenvolvimentoEquipesAdmin", Opcao::SemConexao},
    {"actDesenvolvimentoEquipes", "&Metas e Indicadores de Performance",
     "Acompanhamento das metas e indicadores das equipes",
     {Glyph::Target, QColor(0xc0392b)}, "Gestão/Outros", "Gestão",
     "TfrmDesenvolvimentoEquipes", 0},
    {"actPerfilIdealFuncao", "&Perfil Ideal Função",
     "Perfil comportamental ideal de cada função",
     {Glyph::Person, QColor(0x8e44ad), Glyph::Star, QColor(0xc8961e)}, "Gestão/Outros", "Gestão",
     "TfrmPerfilIdealFuncao", 0},
    {"actCadastroExame", "Exames",
     "Cadastro dos exames ocupacionais",
     {Glyph::Stethoscope, QColor(0xc0392b)}, "Medicina Ocupacional/Cadastro", "Medicina Ocupacional",
     "TfrmExames", 0},
    {"actCadastroClinica", " Clinicas",
     "Cadastro das clínicas conveniadas",
     {Glyph::Medical, QColor(0xc0392b)}, "Medicina Ocupacional/Cadastro", "Medicina Ocupacional",
     "TfrmCadastroClinica", 0},
    {"actGestaoMedicinaOcupacional", "Gestão da Medicina Ocupacional",
     "Exames realizados, vencimentos e convocações",
     {Glyph::Heart, QColor(0xc0392b), Glyph::Check, QColor(0x2e8b57)}, "Medicina Ocupacional/Gestão", "Medicina Ocupacional",
     "TfrmGestaoOcupacional", 0},
    {"actAvaliacaoDesempenho", "Avaliaçã&o",
     "Avaliações de desempenho e pesquisas de satisfação",
     {Glyph::Star, QColor(0x8e44ad)}, "Avaliação/", "Avaliação",
     "TfrmAvaliacaoDesempenho", 0},
    {"actFormatoRespostas", "&Formato de Respostas",
     "Formatos de resposta dos questionários",
     {Glyph::Check, QColor(0x8e44ad)}, "Avaliação/", "Avaliação",
     "TfrmFormatoRespostas", 0},
    {"actMVV", "Missão, Visão e Valores",
     "Missão, visão e valores da empresa",
     {Glyph::Flag, QColor(0x8e44ad), Glyph::Star, QColor(0xc8961e)}, "Configurações/", "Configurações",
     "TfrmMVV", 0},
    {"actNotificacaoConf", "&Notificações",
     "Configuração das notificações por e-mail",
     {Glyph::Mail, QColor(0x6b7580), Glyph::Gear, QColor(0x6b7580)}, "Configurações/", "Configurações",
     "TfrmEmpresaNotificacaoConfig", 0},
    {"actDadosEmpresa", "Dados da empresa",
     "Dados cadastrais da empresa",
     {Glyph::Building, QColor(0x6b7580)}, "Configurações/", "Configurações",
     "TfrmEmpresa", 0},
    {"actDesempenhoColaborador", "Avaliação de Desempenho do Colaborador",
     "Formulário de avaliação de desempenho para impressão",
     {Glyph::Document, QColor(0x16a085), Glyph::Star, QColor(0xc8961e)}, "Formulários Padronizados/", "Formulários Padronizados",
     "TfrmDesempenhoColaborador", Opcao::SemConexao | Opcao::ImprimeAoCriar},
    {"actRelComprovanteEntregaUniforme", "&Declaração de Uso/Recebimento de Uniforme",
     "Declaração de uso e recebimento de uniforme",
     {Glyph::Shirt, QColor(0x16a085)}, "Formulários Padronizados/;Relatórios//Estoque", "Formulários Padronizados;Relatórios/Gestão Organizacional/Estoque",
     "TfrmRelComprovanteEntregaUniformeSeleciona", Opcao::SemConexao},
    {"actRelComprovanteEntregaEPI", "&Comprovante Entrega de EPI",
     "Comprovante de entrega de equipamento de proteção individual",
     {Glyph::Shield, QColor(0x16a085), Glyph::Check, QColor(0x2e8b57)}, "Formulários Padronizados/;Relatórios//Estoque", "Formulários Padronizados;Relatórios/Gestão Organizacional/Estoque",
     "TfrmRelComprovanteEntregaEPISeleciona", Opcao::SemConexao},
    {"actRelDesligamento", "Desligamento do Colaborador",
     "Formulário de entrevista de desligamento para impressão",
     {Glyph::Person, QColor(0xc0392b), Glyph::Document, QColor(0x16a085)}, "Formulários Padronizados/", "Formulários Padronizados",
     "TfrmRelDesligamento", Opcao::SemConexao | Opcao::ImprimeAoCriar},
    {"actRelatorioExperienciaAnalise", "Análise de Contrato de Experiência",
     "Ficha de análise do contrato de experiência",
     {Glyph::Document, QColor(0x16a085), Glyph::Search, QColor(0x2f6db5)}, "Formulários Padronizados/", "Formulários Padronizados",
     "TfrmRelatorioExperienciaAnalise", Opcao::SemConexao},
    {"actRelatorioFolhaPontoMensal", "Folha de Ponto Mensal",
     "Folha de ponto mensal para impressão",
     {Glyph::Clock, QColor(0x16a085)}, "Formulários Padronizados/", "Formulários Padronizados",
     "TfrmRelatorioFolhaPontoMensal", Opcao::SemConexao},
    {"actMovimentacaoEstoque", "&Movimentação de Estoque",
     "Entradas e saídas dos itens de estoque",
     {Glyph::Truck, QColor(0xd35400)}, "Relatórios//Estoque", "Relatórios/Gestão Organizacional/Estoque",
     "TfrmRelatorioEstoqueMinimo", 0},
    {"actRelEntregaEPI", "&Recibo de Entrega de EPI",
     "Recibo das entregas de EPI",
     {Glyph::Shield, QColor(0xd35400), Glyph::Document, QColor(0x16a085)}, "Relatórios//Estoque", "Relatórios/Gestão Organizacional/Estoque",
     "TfrmRelatorioEntregaEPISeleciona", 0},
    {"actRelVencimentoEPI", "&Status de Vencimento de EPI",
     "Situação de vencimento dos EPIs entregues",
     {Glyph::Shield, QColor(0xd35400), Glyph::Clock, QColor(0xc0392b)}, "Relatórios//Estoque", "Relatórios/Gestão Organizacional/Estoque",
     "TfrmRelatorioVencimentoEPISeleciona", 0},
    {"actAbaixoEstoqueMinimo", "Itens Abaixo do Estoque Mínimo",
     "Itens com saldo abaixo do estoque mínimo",
     {Glyph::Box, QColor(0xd35400), Glyph::Warning, QColor(0xc8961e)}, "Relatórios//Estoque", "Relatórios/Gestão Organizacional/Estoque",
     "TfrmRelatorioEstoqueAbaixoMinimo", Opcao::SemConexao | Opcao::ImprimeAoCriar},
    {"actRelLocalTrabalho", "Local de &Trabalho",
     "Colaboradores por local de trabalho",
     {Glyph::Map, QColor(0xd35400)}, "Relatórios/Gestão Organizacional/Gestão Organizacional", "Relatórios/Gestão Organizacional",
     "TfrmLocalTrabalhoRelatorioSeleciona", 0},
    {"actRelVencimentoTreinamento", "Relatório de Vencimento dos Treinamentos",
     "Treinamentos vencidos e a vencer",
     {Glyph::Book, QColor(0xd35400), Glyph::Clock, QColor(0xc0392b)}, "Relatórios/Gestão Organizacional/Gestão Organizacional", "Relatórios/Gestão Organizacional",
     "TfrmRelVencimentoTreinamento", 0},
    {"actVencimentoExperiencia", "&Vencimento de Experiência",
     "Contratos de experiência a vencer",
     {Glyph::Clock, QColor(0xd35400), Glyph::Person, QColor(0x2f6db5)}, "Relatórios/Gestão Organizacional/Gestão Organizacional", "Relatórios/Gestão Organizacional",
     "TfrmRelatorioVencimentoExperiencia", Opcao::SemConexao},
    {"actRelCNH", "Relatório CNH por Equipe ou Colaborador",
     "Vencimento das carteiras de habilitação",
     {Glyph::Card, QColor(0xd35400), Glyph::Clock, QColor(0xc0392b)}, "Relatórios/Gestão Organizacional/Gestão Organizacional", "Relatórios/Gestão Organizacional",
     "TfrmRelatorioCNHOpcao", Opcao::SemConexao},
    {"actRelAprVencendo", "Vencimento de A&PR dos Colaboradores",
     "Análises de perfil vencidas ou a vencer",
     {Glyph::Chart, QColor(0x8e44ad), Glyph::Clock, QColor(0xc0392b)}, "Relatórios/Gestão Organizacional/Gestão Organizacional", "Relatórios/Gestão Organizacional",
     "TfrmRelatorioAPRVencendo", 0},
    {"actOcorrencia", "&Ocorrências",
     "Relatório e indicadores das ocorrências",
     {Glyph::Warning, QColor(0xd35400), Glyph::Document, QColor(0x16a085)}, "Relatórios/Gestão Organizacional/Gestão Organizacional", "Relatórios/Gestão Organizacional",
     "TfrmRelatorioOcorrencias", 0},
    {"actOcorrenciasResumo", "Ocorrências Resumo",
     "Resumo das ocorrências por colaborador e tipo",
     {Glyph::Warning, QColor(0xd35400), Glyph::Chart, QColor(0x2f6db5)}, "Relatórios/Gestão Organizacional/Gestão Organizacional", "Relatórios/Gestão Organizacional",
     "TfrmOcorrenciaResumo", Opcao::SemConexao},
    {"actRelatorioPlanoSaudeVencido", "&Colabodores com Plano Vencido",
     "Colaboradores com plano de saúde vencido",
     {Glyph::Heart, QColor(0xd35400), Glyph::Warning, QColor(0xc8961e)}, "Relatórios/Gestão Organizacional/Gestão Organizacional", "Relatórios/Gestão Organizacional",
     "TfrmRelatorioPlanoSaudeVencido", Opcao::ImprimeAoCriar},
    {"actExtrato", "&Extrato do Colaborador",
     "Extrato completo de um colaborador",
     {Glyph::Document, QColor(0xd35400), Glyph::Person, QColor(0x2f6db5)}, "Relatórios/Gestão Organizacional/Gestão Organizacional", "Relatórios/Gestão Organizacional",
     "TfrmExtratoColaborador", Opcao::SemConexao},
    {"actContatoComFoto", "&Com Foto",
     "Contatos dos colaboradores admitidos, com foto",
     {Glyph::Mail, QColor(0xd35400), Glyph::Person, QColor(0x2f6db5)}, "Relatórios/Gestão Organizacional/Gestão Organizacional/C&ontato dos Colaboradores", "Relatórios/Gestão Organizacional/C&ontato dos Colaboradores",
     "TfrmRelatorioColaboradoresAdmitidos", Opcao::SemConexao | Opcao::ImprimeAoCriar},
    {"actRelColaboradorSemFoto", "&Sem Foto",
     "Contatos dos colaboradores admitidos, sem foto",
     {Glyph::Mail, QColor(0xd35400)}, "Relatórios/Gestão Organizacional/Gestão Organizacional/C&ontato dos Colaboradores", "Relatórios/Gestão Organizacional/C&ontato dos Colaboradores",
     "TfrmRelatorioColaboradoresAdmitidos", Opcao::ImprimeAoCriar},
    {"actRelColaboradorMapeado", "&Colaboradores Mapeados",
     "Colaboradores com análise de perfil",
     {Glyph::People, QColor(0x8e44ad), Glyph::Check, QColor(0x2e8b57)}, "Relatórios/Gestão Organizacional/Gestão Organizacional", "Relatórios/Gestão Organizacional",
     "TfrmRelatorioColaboradoresMapeados", 0},
    {"actRelatorioEquipe", "Equipe e &Membros",
     "Equipes e seus membros",
     {Glyph::Team, QColor(0xd35400), Glyph::Document, QColor(0x16a085)}, "Relatórios/Gestão Organizacional/Gestão Organizacional", "Relatórios/Gestão Organizacional",
     "TfrmRelatorioEquipe", 0},
    {"actAniversarios", "Aniversários",
     "Aniversariantes do período",
     {Glyph::Cake, QColor(0xd35400)}, "Relatórios/Gestão Organizacional/Gestão Organizacional", "Relatórios/Gestão Organizacional",
     "TfrmRelatorioAniversariantes", Opcao::SemConexao},
    {"actRelResumoFinanceiroCol", "&Colaborador",
     "Resumo financeiro por colaborador",
     {Glyph::Money, QColor(0xd35400), Glyph::Person, QColor(0x2f6db5)}, "Relatórios/Gestão Financeira", "Relatórios/Gestão Financeira/Resumo Financeiro",
     "TfrmRelatorioResumoFinanceiroSeleciona", 0},
    {"actRelatorioFinanceiroEquipe", "&Equipe",
     "Resumo financeiro por equipe",
     {Glyph::Money, QColor(0xd35400), Glyph::Team, QColor(0x2f6db5)}, "Relatórios/Gestão Financeira", "Relatórios/Gestão Financeira/Resumo Financeiro",
     "TfrmRelatorioResumoFinanceiroEquipeSeleciona", Opcao::SemConexao},
    {"actRelatorioBudget", "&Detalhes e Logs de Budget",
     "Detalhes e histórico dos orçamentos",
     {Glyph::Card, QColor(0xd35400), Glyph::Search, QColor(0x2f6db5)}, "Relatórios/Gestão Financeira", "Relatórios/Gestão Financeira",
     "TfrmRelatorioBudgetSeleciona", 0},
    {"actRelEmprestimoParcelas", "Empréstimos e &Parcelas",
     "Empréstimos e parcelas por período",
     {Glyph::Money, QColor(0xd35400), Glyph::Clock, QColor(0xc8961e)}, "Relatórios/Gestão Financeira", "Relatórios/Gestão Financeira",
     "TfrmRelatorioEmprestimoParcelasData", 0},
    {"actBeneficios", "Colaboradores por &Beneficios",
     "Colaboradores de cada benefício",
     {Glyph::Gift, QColor(0xd35400), Glyph::People, QColor(0x2f6db5)}, "Relatórios/Gestão Financeira", "Relatórios/Gestão Financeira",
     "TfrmRelatorioBeneficio", 0},
    {"actRelEstatisticaEquipe", "Estatística de Equipes",
     "Estatísticas de perfil das equipes",
     {Glyph::Chart, QColor(0xd35400), Glyph::Team, QColor(0x2f6db5)}, "Relatórios/Gestão Estratégica", "Relatórios/Gestão Estratégica",
     "TfrmRelatorioEstatisticaEquipe", 0},
    {"actRelRotatividadeColaborador", "Rotatividade de Colaboradore&s",
     "Admissões e desligamentos do período",
     {Glyph::Refresh, QColor(0xd35400), Glyph::People, QColor(0x2f6db5)}, "Relatórios/Gestão Estratégica", "Relatórios/Gestão Estratégica",
     "TfrmRelatorioRotatividadeColaboradorSeleciona", 0},
    {"actRelResponsabilidadeColaborador", "&Responsabilidades do Colaborador",
     "Responsabilidades de cada colaborador",
     {Glyph::Document, QColor(0xd35400), Glyph::Check, QColor(0x2e8b57)}, "Relatórios/Gestão Estratégica", "Relatórios/Gestão Estratégica",
     "TfrmRelatorioResponsabilidadesColaborador", 0},
    {"actCompatibilidadeCHR", "&Compatibilidade C.H.R",
     "Compatibilidade de conhecimentos, habilidades e responsabilidades",
     {Glyph::Scales, QColor(0xd35400), Glyph::Person, QColor(0x2f6db5)}, "Relatórios/Gestão Estratégica", "Relatórios/Gestão Estratégica",
     "TfrmRelatorioCompatibilidadeCHR", 0},
    {"actRelatorioGraficoRotatividade", "Gráficos de Rotatividade",
     "Gráficos de admissões e desligamentos",
     {Glyph::Chart, QColor(0xd35400), Glyph::Refresh, QColor(0x2e8b57)}, "Relatórios/Gestão Estratégica", "Relatórios/Gestão Estratégica",
     "TfrmGraficoRotatividade", Opcao::SemConexao},
    {"actColSemPlano", "&Sem Plano de Carreira",
     "Colaboradores sem plano de carreira",
     {Glyph::ArrowUp, QColor(0xd35400), Glyph::Warning, QColor(0xc8961e)}, "Relatórios/Plano de Carreira", "Relatórios/Gestão Estratégica/Plano de Carreira",
     "TfrmRelColaboradorSemPlanoCarreira", 0},
    {"actRelPlanoCarreira", "Vencimento Plano de Carreira",
     "Avanços de plano de carreira vencidos ou a vencer",
     {Glyph::ArrowUp, QColor(0xd35400), Glyph::Clock, QColor(0xc0392b)}, "Relatórios/Plano de Carreira", "Relatórios/Gestão Estratégica/Plano de Carreira",
     "TfrmRelatorioVencimentoPlanoCarreira", Opcao::SemConexao},
    {"actRelPlanoCarreiraAvanco", "&Avanço de Plano de Carreira",
     "Avanços de plano de carreira realizados",
     {Glyph::ArrowUp, QColor(0xd35400), Glyph::Check, QColor(0x2e8b57)}, "Relatórios/Plano de Carreira", "Relatórios/Gestão Estratégica/Plano de Carreira",
     "TfrmRelatorioPlanoCarreiraAvancoSeleciona", 0},
    {"actDetalhePlano", "&Detalhes dos Cargos",
     "Cargos e níveis do plano de carreira",
     {Glyph::OrgChart, QColor(0xd35400), Glyph::Document, QColor(0x16a085)}, "Relatórios/Plano de Carreira", "Relatórios/Gestão Estratégica/Plano de Carreira",
     "TfrmRelatorioPlanoCarreira", 0},
    {"actRelatorioFeriasVencimento", "Relatório de Vencimento de Férias",
     "Férias vencidas e a vencer",
     {Glyph::Calendar, QColor(0xd35400), Glyph::Clock, QColor(0xc0392b)}, "Relatórios/Férias", "Relatórios/Gestão de Férias",
     "TfrmRelatorioFeriasFinal", 0},
    {"actRelatorioFeriasProgramacao", "Programação de Férias",
     "Programação das férias dos colaboradores",
     {Glyph::Calendar, QColor(0xd35400), Glyph::Pencil, QColor(0xc8961e)}, "Relatórios/Férias", "Relatórios/Gestão de Férias",
     "TfrmRelatorioFeriasProgramacao", Opcao::SemConexao},
    {"actGrupoAcesso", "&Grupos de Acessos",
     "Grupos de acesso e seus níveis de permissão",
     {Glyph::Lock, QColor(0x34495e), Glyph::People, QColor(0x2f6db5)}, "Usuário/", "Usuário",
     "TfrmGrupoAcesso", 0},
    {"actCadastrarUsuario", "Cadastrar Usuário",
     "Usuários da empresa",
     {Glyph::Person, QColor(0x34495e), Glyph::Plus, QColor(0x2e8b57)}, "Usuário/", "Usuário",
     "TfrmCadastroUsuario", 0},
    {"actTrocarSenha", "Alterar senha",
     "Alteração da senha do usuário",
     {Glyph::Key, QColor(0xc8961e)}, "Usuário/", "Usuário",
     "TfrmAlterarSenha", 0},
    {"actSobre", "Sobre",
     "Produto, versão e empresa",
     {Glyph::Info, QColor(0x2980b9)}, "Ajuda/", "Ajuda",
     "TfrmSobre", 0},
    {"actVerificaAtualizacao", "Verificar Atualização",
     "Verifica se há nova versão publicada",
     {Glyph::Refresh, QColor(0x2980b9)}, "Ajuda/", "Ajuda",
     "TfrmVerificaAtualizacao", Opcao::SemConexao | Opcao::SemEspera},
    {"actTreinamento", "&Treinamento",
     "Treinamentos, turmas, validades e renovações",
     {Glyph::Book, QColor(0x2e8b57), Glyph::People, QColor(0x2f6db5)}, "", "Gestão",
     "TfrmGestaoTreinamento", 0},
    // In no ribbon group: the "Gestão" menu, beside the trainings.
    {"actRenovarTreinamentos", "&Renovar Treinamentos",
     "Tela utilizada para verificar e renovar os treinamentos vencidos.",
     {Glyph::Book, QColor(0x2e8b57), Glyph::Refresh, QColor(0x2e8b57)}, "", "Gestão",
     "TfrmRenovarTreinamento", 0},
    {"actFeriasColetivas", "Férias Coletivas",
     "Concessão de férias coletivas",
     {Glyph::Calendar, QColor(0x2e8b57), Glyph::People, QColor(0x2f6db5)}, "", "Gestão/Férias",
     "TfrmFeriasColetivas", 0},
    {"actRelCNHEquipe", "&Equipe",
     "Vencimento de CNH por equipe",
     {Glyph::Card, QColor(0xd35400), Glyph::Team, QColor(0x2f6db5)}, "", "Relatórios/Gestão Organizacional/Vencimento de CNH",
     "TfrmRelatorioVencimentoCNHEquipeSeleciona", 0},
    {"actCNHColaborador", "&Colaborador",
     "Vencimento de CNH por colaborador",
     {Glyph::Card, QColor(0xd35400), Glyph::Person, QColor(0x2f6db5)}, "", "Relatórios/Gestão Organizacional/Vencimento de CNH",
     "TfrmRelatorioVencimentoCNH", Opcao::SemConexao},
    // In no ribbon group: the menu's "Gestão" with the other profile screens; the job
    // structure's functions and the employee record's analyses open them for their row too.
    {"actAnaliseCompatibilidade", "&Melhor Colaborador por Função",
     "Colaboradores mais compatíveis com uma função",
     {Glyph::Person, QColor(0x8e44ad), Glyph::Target, QColor(0x2e8b57)}, "", "Gestão",
     "TfrmAnaliseCompatibilidadePorArea", 0},
    // The birthday and licence variants: sub-menus named after their report.
    {"actRelAniver", "&Com Foto",
     "Aniversariantes com foto",
     {Glyph::Cake, QColor(0xd35400), Glyph::Person, QColor(0x2f6db5)}, "", "Relatórios/Gestão Organizacional/Aniversariantes",
     "TfrmRelatorioAniversariantes", 0},
    {"actMelhorFuncaoColaborador", "&Melhor Função para o Colaborador",
     "Funções mais compatíveis com um colaborador",
     {Glyph::Target, QColor(0x8e44ad), Glyph::Person, QColor(0x2f6db5)}, "", "Gestão",
     "TfrmMelhorFuncaoColaborador", 0},
    {"actConstituirEquipe", "C&onstituir Equipe",
     "Montagem de equipes por compatibilidade de perfil",
     {Glyph::Team, QColor(0x8e44ad), Glyph::Plus, QColor(0x2e8b57)}, "", "Gestão",
     "TfrmConstituirEquipe", Opcao::ParaFechaConexao},
    {"actRelFerias", "&Colaborador",
     "Férias por colaborador",
     {Glyph::Calendar, QColor(0xd35400), Glyph::Person, QColor(0x2f6db5)}, "", "",
     "TfrmRelatorioFerias", 0},
    {"actDataBaseConfig", "&Configurar Banco de Dados Offline",
     "Cópia local dos dados da empresa",
     {Glyph::Database, QColor(0x6b7580), Glyph::Gear, QColor(0x6b7580)}, "", "Configurações",
     "TfrmConfigurarBancoOffline", 0},
    {"actGerarBotaoCurriculumVitae", "Link C&adastro de Curriculum Vitae",
     "Link de cadastro de currículo no site de recrutamento",
     {Glyph::Link, QColor(0x2f6db5)}, "", "",
     "TfrmGerarBotaoCadastroCurriculumVitae", 0},
    {"actCurriculoCadastrado", "C&urriculum Vitae Cadastrados",
     "Currículos cadastrados no site de recrutamento",
     {Glyph::Document, QColor(0x2f6db5), Glyph::Person, QColor(0x2e8b57)}, "", "",
     "TfrmCurriculoCadastrado", 0},
    {"actFeriasEquipe", "&Equipe",
     "Férias por equipe",
     {Glyph::Calendar, QColor(0xd35400), Glyph::Team, QColor(0x2f6db5)}, "", "",
     "TfrmRelatorioFerias2", 0},
    {"actFeriasAtual", "",
     "Colaboradores em férias",
     {Glyph::Calendar, QColor(0x2e8b57), Glyph::Check, QColor(0x2e8b57)}, "", "",
     "TfrmFeriasAtual", 0},
    {"actAplicarCriterio", "&Aplicar Critério de Avaliação",
     "Aplicação dos critérios de avaliação aos candidatos",
     {Glyph::Scales, QColor(0x8e44ad), Glyph::Check, QColor(0x2e8b57)}, "", "",
     "TfrmSelectCandidato", 0},
    {"actOrganograma", "Organograma",
     "Organograma dos cargos",
     {Glyph::OrgChart, QColor(0x2e8b57)}, "", "Cadastro",
     "TfrmOrganograma", 0},
    {"actRelAniversarioEquipe", "Equipe",
     "Aniversariantes por equipe",
     {Glyph::Cake, QColor(0xd35400), Glyph::Team, QColor(0x2f6db5)}, "", "Relatórios/Gestão Organizacional/Aniversariantes",
     "TfrmRelAniversarioEquipe", Opcao::SemConexao},
    {"actImportCol", "&Importar Colaborador",
     "Importação dos códigos de ponto dos colaboradores",
     {Glyph::Import, QColor(0x2f6db5), Glyph::Person, QColor(0x2f6db5)}, "", "Cadastro",
     "TfrmImportarColaboradores", Opcao::SemConexao},
    {"actImportPontos", "&Importar Pontos",
     "Importação das marcações de ponto",
     {Glyph::Import, QColor(0x2e8b57), Glyph::Clock, QColor(0xc8961e)}, "", "",
     "TfrmImportarHorarios", Opcao::SemConexao},
    {"actPontos", "Gestão de Pontos",
     "Espelho de ponto dos colaboradores",
     {Glyph::Clock, QColor(0x2e8b57), Glyph::Person, QColor(0x2f6db5)}, "", "",
     "TfrmEspelhoPontoColaborador", Opcao::SemConexao},
};


} // namespace

const QVector<Comando>& TabelaComandos()
{
    return kComandos;
}

const Comando* ProcuraComando(const QString& acao)
{
    for (const Comando& c : kComandos)
        if (QString::fromUtf8(c.acao).compare(acao, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const QVector<GrupoFaixa>& EstruturaFaixa()
{
    static const QVector<GrupoFaixa> estrutura = {
        {"Cadastro", "Principal", true},
        {"Cadastro", "Outros", false},
        {"Gestão", "Principal", true},
        {"Gestão", "Financeiro", false},
        {"Gestão", "Outros", false},
        {"Medicina Ocupacional", "Cadastro", true},
        {"Medicina Ocupacional", "Gestão", true},
        {"Avaliação", "", true},
        {"Configurações", "", true},
        {"Formulários Padronizados", "", true},
        {"Relatórios", "", true},
        {"Relatórios", "Gestão Organizacional", true},
        {"Relatórios", "Gestão Financeira", false},
        {"Relatórios", "Gestão Estratégica", false},
        {"Relatórios", "Plano de Carreira", false},
        {"Relatórios", "Férias", false},
        {"Usuário", "", true},
        {"Ajuda", "", true},
    };
    return estrutura;
}

const QStringList& EntradasMenuAplicacao()
{
    static const QStringList entradas = {
        QStringLiteral("Cadastro"), QStringLiteral("Gestão"), QStringLiteral("Financeiro"),
        QStringLiteral("Medicina Ocupacional"), QStringLiteral("Avaliação"), QStringLiteral("Configurações"),
        QStringLiteral("Formulários Padronizados"), QStringLiteral("Relatórios"), QStringLiteral("Usuário"),
        QStringLiteral("Ajuda"),
    };
    return entradas;
}

void ExecutaComando(const Comando& comando, TfrmPrincipal& principal)
{
    std::optional<platform::ui::CursorGuard> ampulheta(std::in_place);
    QPointer<QDialog> form;
    // The form goes however the command ends (unless it was left to run on its own).
    struct Libera {
        QPointer<QDialog>& form;
        bool manter = false;
        ~Libera()
        {
            if (!manter)
                delete form.data();
        }
    } libera{form};
    // Restarts the connection-closing timer however the command ends.
    struct Timer {
        QTimer* timer = nullptr;
        ~Timer()
        {
            if (timer)
                timer->start();
        }
    } timerParado;
    try {
        if (!(comando.opcoes & Opcao::SemConexao) && !VerificaConexao(principal.objectName()))
            return;
        const FormularioRegistrado* registrado = FormularioDoComando(QString::fromUtf8(comando.acao));
        if (!registrado || !registrado->fabrica)
            return;
        if (comando.opcoes & Opcao::ParaFechaConexao) {
            principal.tmrFechaConexao->stop();
            timerParado.timer = principal.tmrFechaConexao;
        }
        form = registrado->fabrica(&principal);
        if (!form)
            return;
        if (comando.opcoes & Opcao::SemEspera) {
            libera.manter = true;
            return;
        }
        if (!(comando.opcoes & Opcao::ImprimeAoCriar)) {
            // The user works in the form with the normal cursor; the hourglass returns
            // for the steps that follow.
            ampulheta.reset();
            form->exec();
            ampulheta.emplace();
        }
        const QList<PassoAposFechar> depois = registrado->depois;
        for (const PassoAposFechar& passo : depois)
            passo();
        if (!(comando.opcoes & Opcao::ImprimeAoCriar)) {
            // Released first, so that what it still held pending is written before the read.
            delete form.data();
            principal.AtualizarContadoresAposFormulario();
        }
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        ampulheta.reset();
        platform::ui::Mensagem::aviso(e, &principal);
    }
}

void RegistraSubsistemas()
{
    static bool registrado = false;
    if (registrado)
        return;
    registrado = true;
    RegistraNucleo();
    RegistraColaboradores();
    RegistraPerfis();
    RegistraCargos();
    RegistraRecrutamento();
    RegistraDepartamentoPessoal();
    // The shell's own forms.
    RegistraFormulario<TfrmSobre>(QStringLiteral("actSobre"));
}
