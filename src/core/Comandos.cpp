/*
 * Holds the table of menu and ribbon commands and runs any one of them. A row ties an action name
 * to its texts, image number, places, form factory, options and after-close step; the icon list
 * runs parallel to it, and two further lists fix the order of ribbon groups and top menu entries.
 * Callers read these lists through accessors, find a row by action name and pass it to
 * ExecutaComando. That function checks the connection, builds the form, shows it, runs the row's
 * step and cleans up through local guards, so a new command is mostly a new row.
 */
#include "core/Comandos.h"

#include "core/uConexao.h"
#include "core/udm.h"
#include "core/ufrmPrincipal.h"
#include "core/ufrmSobre.h"
#include "platform/Error.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <optional>

using platform::ui::Glyph;

namespace {

// --- steps after a form closed -----------------------------------------------

void AtualizaTitulos(TfrmPrincipal&)
{
    // The global data module may not exist, and its title dataset may never have been opened; in
    // both cases there is no loaded copy to renew, so the step does nothing. An open dataset is
    // reread so that screens using it see what was edited under actOcupacoes. The main window
    // parameter is unnamed because this step doesn't need it, but the signature must match the
    // other steps.
    if (dm && dm->cdsTitulo.isOpen())
        dm->cdsTitulo.refresh();
}

// The table ties this step to actColaborador, not to actBeneficio: closing the employee form is
// what renews the benefits panel of the main window. Keep that in mind before moving it to the row
// its name suggests.
void AtualizaBeneficios(TfrmPrincipal& p)
{
    // Runs while ExecutaComando is still inside its try block, so an exception from the refresh
    // reaches the user as a warning and doesn't undo what was done in the form.
    p.AtualizaModuloBeneficios();
}

// After-close step of actControleEstoque. The other stock rows, such as actMovimentacaoEstoque,
// are reports and carry no step.
void AtualizaEstoque(TfrmPrincipal& p)
{
    // Renews counters only, so the main window must already exist; it does, because ExecutaComando
    // hands over the same window that it gave to the form factory.
    p.AtualizarContadoresEstoque();
}

// After-close step of actGestaoFerias. It is the one step that makes two calls, since the main
// window keeps the vacation module and the vacation counters up to date through separate methods.
void AtualizaFerias(TfrmPrincipal& p)
{
    // The module goes first. If it throws, the counters below are left as they were and
    // ExecutaComando reports the error.
    p.AtualizaModuloFerias();
    // Needed besides the module refresh, because nothing in this step assumes that the call above
    // also renews the counters.
    p.AtualizarContadoresFerias();
}

// After-close step of actCadastroExame. It has the same shape as the clinic step below, but the
// two stay apart so that each form renews just its own part of the main window.
void AtualizaExames(TfrmPrincipal& p)
{
    // Runs even when the user closed the form without changing anything, as ExecutaComando doesn't
    // look at the dialog's result.
    p.AtualizaExamesOcupacionais();
}

// After-close step of actCadastroClinica; the exam list is not touched here.
void AtualizaClinicas(TfrmPrincipal& p)
{
    // The form object still exists at this moment, closed but not yet deleted, since
    // ExecutaComando deletes it when it returns. The same holds for the other steps.
    p.AtualizaClinicasOcupacionais();
}

// After-close step of actGrupoAcesso. Editing access groups can change what the current user may
// do, so the rights worked out earlier can't be kept.
void RecalculaAcesso(TfrmPrincipal& p)
{
    // Computes the access again from the main window, so that changed permissions count in the
    // running session without a new start of the program.
    p.ComputaAcessoUsuario();
}

// Columns: action, caption, hint, image, ribbon places, menu places, form, options,
// factory (null: not built yet, the action stays disabled), after-close step.
const QVector<Comando> kComandos = {
    {"actOcupacoes", "Ocupações",
     "Estrutura de cargos: famílias, cargos, planos de carreira, funções e responsabilidades",
     0, "Cadastro/Principal", "Cadastro",
     "TfrmOcupacao", 0, nullptr, &AtualizaTitulos},
    {"actColaborador", "Colaboradores",
     "Cadastro de colaboradores e candidatos",
     1, "Cadastro/Principal", "Cadastro",
     "TfrmColaboradores", 0, nullptr, &AtualizaBeneficios},
    {"actEquipe", "Equipes",
     "Cadastro de equipes e seus membros",
     2, "Cadastro/Principal", "Cadastro",
     "TfrmEquipe", 0, nullptr, nullptr},
    {"actBeneficio", "&Benefícios",
     "Cadastro de benefícios e planos de saúde",
     3, "Cadastro/Outros", "Cadastro",
     "TfrmBeneficio", 0, nullptr, nullptr},
    {"actCadastroLocalTrabalho", "&Local de Trabalho",
     "Cadastro dos locais de trabalho",
     4, "Cadastro/Outros", "Cadastro",
     "TfrmLocalTrabalho", 0, nullptr, nullptr},
    {"actFeriado", "&Feriados",
     "Cadastro de feriados nacionais, estaduais e municipais",
     5, "Cadastro/Outros", "Cadastro",
     "TfrmFeriado", 0, nullptr, nullptr},
    {"actEmpresaFilial", "&Filial",
     "Cadastro das filiais da empresa",
     6, "Cadastro/Outros", "Cadastro",
     "TfrmEmpresaFilial", 0, nullptr, nullptr},
    {"actCategoria", "Categor&ias",
     "Cadastro de categorias e tipos de ocorrência",
     7, "Cadastro/Outros", "Cadastro",
     "TfrmCadastroCategoria", 0, nullptr, nullptr},
    {"actCHA", "Co&nhecimentos e Habilidades",
     "Catálogo de conhecimentos, habilidades e atitudes",
     8, "Cadastro/Outros", "Cadastro",
     "TfrmCHA", 0, nullptr, nullptr},
    {"actCriterioAvaliacao", "Critérios de Avaliação",
     "Critérios ponderados de avaliação de candidatos",
     9, "Cadastro/Outros", "Cadastro",
     "TfrmCriterioAvaliacao", 0, nullptr, nullptr},
    {"actControleEstoque", "Contro&le de Estoque",
     "Itens de estoque, entradas, saídas e entregas de EPI",
     10, "Gestão/Principal", "Gestão",
     "TfrmControleEstoque", 0, nullptr, &AtualizaEstoque},
    {"actGestaoOcorrências", "Ocorrências",
     "Registro e acompanhamento das ocorrências dos colaboradores",
     11, "Gestão/Principal", "Gestão",
     "TfrmGestaoOcorrencias", Opcao::SemConexao, nullptr, nullptr},
    {"actGestaoFerias", "Férias",
     "Gestão dos períodos aquisitivos e das férias dos colaboradores",
     12, "Gestão/Principal", "Gestão/Férias",
     "TfrmGestaoFeriasFinal", 0, nullptr, &AtualizaFerias},
    {"actCalendario", "&Calendário",
     "Calendário mensal com todos os eventos datados",
     13, "Gestão/Principal", "Gestão",
     "TfrmCalendario", 0, nullptr, nullptr},
    {"actProcessoSelecaoCandidato", "Candidatos",
     "Processos de seleção e seus candidatos",
     14, "Gestão/Principal", "Gestão",
     "TfrmColaboradoresProcessoSelecaoFinal", 0, nullptr, nullptr},
    {"actFolhaPagamento", "&Folha de Pagamento",
     "Fechamento da folha de pagamento",
     15, "Gestão/Financeiro", "Financeiro",
     "TfrmFechamentoFolhaPagamento", 0, nullptr, nullptr},
    {"actRelatorioHolerite", "Holerites",
     "Impressão dos holerites",
     16, "Gestão/Financeiro;Relatórios/Gestão Financeira", "Financeiro;Relatórios/Gestão Financeira",
     "TfrmRelatorioFolhaPagamentoHoleriteSeleciona", 0, nullptr, nullptr},
    {"actResumoFinanceiroPagamento", "Resumo Financeiro de Pagamentos",
     "Resumo financeiro dos pagamentos da folha",
     17, "Gestão/Financeiro", "Financeiro",
     "TfrmRelatorioFolhaPagamentoResumo", 0, nullptr, nullptr},
    {"actReajusteSalarial", "&Rejuste Salarial",
     "Reajuste salarial coletivo",
     18, "Gestão/Financeiro", "Financeiro",
     "TfrmReajusteSalarial", 0, nullptr, nullptr},
    {"actGestaoEmprestimo", "&Empréstimos",
     "Empréstimos aos colaboradores e suas parcelas",
     19, "Gestão/Financeiro", "Financeiro",
     "TfrmGestaoEmprestimo", Opcao::SemConexao, nullptr, nullptr},
    {"actBudget", "&Budgets",
     "Orçamentos por categoria",
     20, "Gestão/Financeiro", "Financeiro",
     "TfrmBudget", 0, nullptr, nullptr},
    {"actCriarAcompanhamento", "Criar Metas e Indicadores",
     "Pacotes de desenvolvimento de equipes: metas, indicadores e reuniões",
     21, "Gestão/Outros", "Gestão",
     "TfrmDesenvolvimentoEquipesAdmin", Opcao::SemConexao, nullptr, nullptr},
    {"actDesenvolvimentoEquipes", "&Metas e Indicadores de Performance",
     "Acompanhamento das metas e indicadores das equipes",
     22, "Gestão/Outros", "Gestão",
     "TfrmDesenvolvimentoEquipes", 0, nullptr, nullptr},
    {"actPerfilIdealFuncao", "&Perfil Ideal Função",
     "Perfil comportamental ideal de cada função",
     23, "Gestão/Outros", "Gestão",
     "TfrmPerfilIdealFuncao", 0, nullptr, nullptr},
    {"actCadastroExame", "Exames",
     "Cadastro dos exames ocupacionais",
     24, "Medicina Ocupacional/Cadastro", "Medicina Ocupacional",
     "TfrmExames", 0, nullptr, &AtualizaExames},
    {"actCadastroClinica", " Clinicas",
     "Cadastro das clínicas conveniadas",
     25, "Medicina Ocupacional/Cadastro", "Medicina Ocupacional",
     "TfrmCadastroClinica", 0, nullptr, &AtualizaClinicas},
    {"actGestaoMedicinaOcupacional", "Gestão da Medicina Ocupacional",
     "Exames realizados, vencimentos e convocações",
     26, "Medicina Ocupacional/Gestão", "Medicina Ocupacional",
     "TfrmGestaoOcupacional", 0, nullptr, nullptr},
    {"actAvaliacaoDesempenho", "Avaliaçã&o",
     "Avaliações de desempenho e pesquisas de satisfação",
     27, "Avaliação/", "Avaliação",
     "TfrmAvaliacaoDesempenho", 0, nullptr, nullptr},
    {"actFormatoRespostas", "&Formato de Respostas",
     "Formatos de resposta dos questionários",
     28, "Avaliação/", "Avaliação",
     "TfrmFormatoRespostas", 0, nullptr, nullptr},
    {"actMVV", "Missão, Visão e Valores",
     "Missão, visão e valores da empresa",
     29, "Configurações/", "Configurações",
     "TfrmMVV", 0, nullptr, nullptr},
    {"actNotificacaoConf", "&Notificações",
     "Configuração das notificações por e-mail",
     30, "Configurações/", "Configurações",
     "TfrmEmpresaNotificacaoConfig", 0, nullptr, nullptr},
    {"actDadosEmpresa", "Dados da empresa",
     "Dados cadastrais da empresa",
     31, "Configurações/", "Configurações",
     "TfrmEmpresa", 0, nullptr, nullptr},
    {"actDesempenhoColaborador", "Avaliação de Desempenho do Colaborador",
     "Formulário de avaliação de desempenho para impressão",
     32, "Formulários Padronizados/", "Formulários Padronizados",
     "TfrmDesempenhoColaborador", Opcao::SemConexao | Opcao::ImprimeAoCriar, nullptr, nullptr},
    {"actRelComprovanteEntregaUniforme", "&Declaração de Uso/Recebimento de Uniforme",
     "Declaração de uso e recebimento de uniforme",
     33, "Formulários Padronizados/;Relatórios//Estoque", "Formulários Padronizados;Relatórios/Gestão Organizacional/Estoque",
     "TfrmRelComprovanteEntregaUniformeSeleciona", Opcao::SemConexao, nullptr, nullptr},
    {"actRelComprovanteEntregaEPI", "&Comprovante Entrega de EPI",
     "Comprovante de entrega de equipamento de proteção individual",
     34, "Formulários Padronizados/;Relatórios//Estoque", "Formulários Padronizados;Relatórios/Gestão Organizacional/Estoque",
     "TfrmRelComprovanteEntregaEPISeleciona", Opcao::SemConexao, nullptr, nullptr},
    {"actRelDesligamento", "Desligamento do Colaborador",
     "Formulário de entrevista de desligamento para impressão",
     35, "Formulários Padronizados/", "Formulários Padronizados",
     "TfrmRelDesligamento", Opcao::SemConexao | Opcao::ImprimeAoCriar, nullptr, nullptr},
    {"actRelatorioExperienciaAnalise", "Análise de Contrato de Experiência",
     "Ficha de análise do contrato de experiência",
     36, "Formulários Padronizados/", "Formulários Padronizados",
     "TfrmRelatorioExperienciaAnalise", Opcao::SemConexao, nullptr, nullptr},
    {"actRelatorioFolhaPontoMensal", "Folha de Ponto Mensal",
     "Folha de ponto mensal para impressão",
     37, "Formulários Padronizados/", "Formulários Padronizados",
     "TfrmRelatorioFolhaPontoMensal", Opcao::SemConexao, nullptr, nullptr},
    {"actMovimentacaoEstoque", "&Movimentação de Estoque",
     "Entradas e saídas dos itens de estoque",
     38, "Relatórios//Estoque", "Relatórios/Gestão Organizacional/Estoque",
     "TfrmRelatorioEstoqueMinimo", 0, nullptr, nullptr},
    {"actRelEntregaEPI", "&Recibo de Entrega de EPI",
     "Recibo das entregas de EPI",
     39, "Relatórios//Estoque", "Relatórios/Gestão Organizacional/Estoque",
     "TfrmRelatorioEntregaEPISeleciona", 0, nullptr, nullptr},
    {"actRelVencimentoEPI", "&Status de Vencimento de EPI",
     "Situação de vencimento dos EPIs entregues",
     40, "Relatórios//Estoque", "Relatórios/Gestão Organizacional/Estoque",
     "TfrmRelatorioVencimentoEPISeleciona", 0, nullptr, nullptr},
    {"actAbaixoEstoqueMinimo", "Itens Abaixo do Estoque Mínimo",
     "Itens com saldo abaixo do estoque mínimo",
     41, "Relatórios//Estoque", "Relatórios/Gestão Organizacional/Estoque",
     "TfrmRelatorioEstoqueAbaixoMinimo", Opcao::SemConexao | Opcao::ImprimeAoCriar, nullptr, nullptr},
    {"actRelLocalTrabalho", "Local de &Trabalho",
     "Colaboradores por local de trabalho",
     42, "Relatórios/Gestão Organizacional/Gestão Organizacional", "Relatórios/Gestão Organizacional",
     "TfrmLocalTrabalhoRelatorioSeleciona", 0, nullptr, nullptr},
    {"actRelVencimentoTreinamento", "Relatório de Vencimento dos Treinamentos",
     "Treinamentos vencidos e a vencer",
     43, "Relatórios/Gestão Organizacional/Gestão Organizacional", "Relatórios/Gestão Organizacional",
     "TfrmRelVencimentoTreinamento", 0, nullptr, nullptr},
    {"actVencimentoExperiencia", "&Vencimento de Experiência",
     "Contratos de experiência a vencer",
     44, "Relatórios/Gestão Organizacional/Gestão Organizacional", "Relatórios/Gestão Organizacional",
     "TfrmRelatorioVencimentoExperiencia", Opcao::SemConexao, nullptr, nullptr},
    {"actRelCNH", "Relatório CNH por Equipe ou Colaborador",
     "Vencimento das carteiras de habilitação",
     45, "Relatórios/Gestão Organizacional/Gestão Organizacional", "Relatórios/Gestão Organizacional",
     "TfrmRelatorioCNHOpcao", Opcao::SemConexao, nullptr, nullptr},
    {"actRelAprVencendo", "Vencimento de A&PR dos Colaboradores",
     "Análises de perfil vencidas ou a vencer",
     46, "Relatórios/Gestão Organizacional/Gestão Organizacional", "Relatórios/Gestão Organizacional",
     "TfrmRelatorioAPRVencendo", 0, nullptr, nullptr},
    {"actOcorrencia", "&Ocorrências",
     "Relatório e indicadores das ocorrências",
     47, "Relatórios/Gestão Organizacional/Gestão Organizacional", "Relatórios/Gestão Organizacional",
     "TfrmRelatorioOcorrencias", 0, nullptr, nullptr},
    {"actOcorrenciasResumo", "Ocorrências Resumo",
     "Resumo das ocorrências por colaborador e tipo",
     48, "Relatórios/Gestão Organizacional/Gestão Organizacional", "Relatórios/Gestão Organizacional",
     "TfrmOcorrenciaResumo", Opcao::SemConexao, nullptr, nullptr},
    {"actRelatorioPlanoSaudeVencido", "&Colabodores com Plano Vencido",
     "Colaboradores com plano de saúde vencido",
     49, "Relatórios/Gestão Organizacional/Gestão Organizacional", "Relatórios/Gestão Organizacional",
     "TfrmRelatorioPlanoSaudeVencido", Opcao::ImprimeAoCriar, nullptr, nullptr},
    {"actExtrato", "&Extrato do Colaborador",
     "Extrato completo de um colaborador",
     50, "Relatórios/Gestão Organizacional/Gestão Organizacional", "Relatórios/Gestão Organizacional",
     "TfrmExtratoColaborador", Opcao::SemConexao, nullptr, nullptr},
    {"actContatoComFoto", "&Com Foto",
     "Contatos dos colaboradores admitidos, com foto",
     51, "Relatórios/Gestão Organizacional/Gestão Organizacional/C&ontato dos Colaboradores", "Relatórios/Gestão Organizacional/C&ontato dos Colaboradores",
     "TfrmRelatorioColaboradoresAdmitidos", Opcao::SemConexao | Opcao::ImprimeAoCriar, nullptr, nullptr},
    {"actRelColaboradorSemFoto", "&Sem Foto",
     "Contatos dos colaboradores admitidos, sem foto",
     52, "Relatórios/Gestão Organizacional/Gestão Organizacional/C&ontato dos Colaboradores", "Relatórios/Gestão Organizacional/C&ontato dos Colaboradores",
     "TfrmRelatorioColaboradoresAdmitidos", Opcao::ImprimeAoCriar, nullptr, nullptr},
    {"actRelColaboradorMapeado", "&Colaboradores Mapeados",
     "Colaboradores com análise de perfil",
     53, "Relatórios/Gestão Organizacional/Gestão Organizacional", "Relatórios/Gestão Organizacional",
     "TfrmRelatorioColaboradoresMapeados", 0, nullptr, nullptr},
    {"actRelatorioEquipe", "Equipe e &Membros",
     "Equipes e seus membros",
     54, "Relatórios/Gestão Organizacional/Gestão Organizacional", "Relatórios/Gestão Organizacional",
     "TfrmRelatorioEquipe", 0, nullptr, nullptr},
    {"actAniversarios", "Aniversários",
     "Aniversariantes do período",
     55, "Relatórios/Gestão Organizacional/Gestão Organizacional", "Relatórios/Gestão Organizacional",
     "TfrmRelatorioAniversariantes", Opcao::SemConexao, nullptr, nullptr},
    {"actRelResumoFinanceiroCol", "&Colaborador",
     "Resumo financeiro por colaborador",
     56, "Relatórios/Gestão Financeira", "Relatórios/Gestão Financeira/Resumo Financeiro",
     "TfrmRelatorioResumoFinanceiroSeleciona", 0, nullptr, nullptr},
    {"actRelatorioFinanceiroEquipe", "&Equipe",
     "Resumo financeiro por equipe",
     57, "Relatórios/Gestão Financeira", "Relatórios/Gestão Financeira/Resumo Financeiro",
     "TfrmRelatorioResumoFinanceiroEquipeSeleciona", Opcao::SemConexao, nullptr, nullptr},
    {"actRelatorioBudget", "&Detalhes e Logs de Budget",
     "Detalhes e histórico dos orçamentos",
     58, "Relatórios/Gestão Financeira", "Relatórios/Gestão Financeira",
     "TfrmRelatorioBudgetSeleciona", 0, nullptr, nullptr},
    {"actRelEmprestimoParcelas", "Empréstimos e &Parcelas",
     "Empréstimos e parcelas por período",
     59, "Relatórios/Gestão Financeira", "Relatórios/Gestão Financeira",
     "TfrmRelatorioEmprestimoParcelasData", 0, nullptr, nullptr},
    {"actBeneficios", "Colaboradores por &Beneficios",
     "Colaboradores de cada benefício",
     60, "Relatórios/Gestão Financeira", "Relatórios/Gestão Financeira",
     "TfrmRelatorioBeneficio", 0, nullptr, nullptr},
    {"actRelEstatisticaEquipe", "Estatística de Equipes",
     "Estatísticas de perfil das equipes",
     61, "Relatórios/Gestão Estratégica", "Relatórios/Gestão Estratégica",
     "TfrmRelatorioEstatisticaEquipe", 0, nullptr, nullptr},
    {"actRelRotatividadeColaborador", "Rotatividade de Colaboradore&s",
     "Admissões e desligamentos do período",
     62, "Relatórios/Gestão Estratégica", "Relatórios/Gestão Estratégica",
     "TfrmRelatorioRotatividadeColaboradorSeleciona", 0, nullptr, nullptr},
    {"actRelResponsabilidadeColaborador", "&Responsabilidades do Colaborador",
     "Responsabilidades de cada colaborador",
     63, "Relatórios/Gestão Estratégica", "Relatórios/Gestão Estratégica",
     "TfrmRelatorioResponsabilidadesColaborador", 0, nullptr, nullptr},
    {"actCompatibilidadeCHR", "&Compatibilidade C.H.R",
     "Compatibilidade de conhecimentos, habilidades e responsabilidades",
     64, "Relatórios/Gestão Estratégica", "Relatórios/Gestão Estratégica",
     "TfrmRelatorioCompatibilidadeCHR", 0, nullptr, nullptr},
    {"actRelatorioGraficoRotatividade", "Gráficos de Rotatividade",
     "Gráficos de admissões e desligamentos",
     65, "Relatórios/Gestão Estratégica", "Relatórios/Gestão Estratégica",
     "TfrmGraficoRotatividade", Opcao::SemConexao, nullptr, nullptr},
    {"actColSemPlano", "&Sem Plano de Carreira",
     "Colaboradores sem plano de carreira",
     66, "Relatórios/Plano de Carreira", "Relatórios/Gestão Estratégica/Plano de Carreira",
     "TfrmRelColaboradorSemPlanoCarreira", 0, nullptr, nullptr},
    {"actRelPlanoCarreira", "Vencimento Plano de Carreira",
     "Avanços de plano de carreira vencidos ou a vencer",
     67, "Relatórios/Plano de Carreira", "Relatórios/Gestão Estratégica/Plano de Carreira",
     "TfrmRelatorioVencimentoPlanoCarreira", Opcao::SemConexao, nullptr, nullptr},
    {"actRelPlanoCarreiraAvanco", "&Avanço de Plano de Carreira",
     "Avanços de plano de carreira realizados",
     68, "Relatórios/Plano de Carreira", "Relatórios/Gestão Estratégica/Plano de Carreira",
     "TfrmRelatorioPlanoCarreiraAvancoSeleciona", 0, nullptr, nullptr},
    {"actDetalhePlano", "&Detalhes dos Cargos",
     "Cargos e níveis do plano de carreira",
     69, "Relatórios/Plano de Carreira", "Relatórios/Gestão Estratégica/Plano de Carreira",
     "TfrmRelatorioPlanoCarreira", 0, nullptr, nullptr},
    {"actRelatorioFeriasVencimento", "Relatório de Vencimento de Férias",
     "Férias vencidas e a vencer",
     70, "Relatórios/Férias", "Relatórios/Gestão de Férias",
     "TfrmRelatorioFeriasFinal", 0, nullptr, nullptr},
    {"actRelatorioFeriasProgramacao", "Programação de Férias",
     "Programação das férias dos colaboradores",
     71, "Relatórios/Férias", "Relatórios/Gestão de Férias",
     "TfrmRelatorioFeriasProgramacao", Opcao::SemConexao, nullptr, nullptr},
    {"actGrupoAcesso", "&Grupos de Acessos",
     "Grupos de acesso e seus níveis de permissão",
     72, "Usuário/", "Usuário",
     "TfrmGrupoAcesso", 0, nullptr, &RecalculaAcesso},
    {"actCadastrarUsuario", "Cadastrar Usuário",
     "Usuários da empresa",
     73, "Usuário/", "Usuário",
     "TfrmCadastroUsuario", 0, nullptr, nullptr},
    {"actTrocarSenha", "Alterar senha",
     "Alteração da senha do usuário",
     74, "Usuário/", "Usuário",
     "TfrmAlterarSenha", 0, nullptr, nullptr},
    {"actSobre", "Sobre",
     "Produto, versão e empresa",
     75, "Ajuda/", "Ajuda",
     "TfrmSobre", 0, &CriaFormulario<TfrmSobre>, nullptr},
    {"actVerificaAtualizacao", "Verificar Atualização",
     "Verifica se há nova versão publicada",
     76, "Ajuda/", "Ajuda",
     "TfrmVerificaAtualizacao", Opcao::SemConexao | Opcao::SemEspera, nullptr, nullptr},
    {"actTreinamento", "&Treinamento",
     "Treinamentos, turmas, validades e renovações",
     77, "", "Gestão",
     "TfrmGestaoTreinamento", 0, nullptr, nullptr},
    {"actFeriasColetivas", "Férias Coletivas",
     "Concessão de férias coletivas",
     78, "", "Gestão/Férias",
     "TfrmFeriasColetivas", 0, nullptr, nullptr},
    {"actRelCNHEquipe", "&Equipe",
     "Vencimento de CNH por equipe",
     79, "", "",
     "TfrmRelatorioVencimentoCNHEquipeSeleciona", 0, nullptr, nullptr},
    {"actCNHColaborador", "&Colaborador",
     "Vencimento de CNH por colaborador",
     80, "", "",
     "TfrmRelatorioVencimentoCNH", Opcao::SemConexao, nullptr, nullptr},
    {"actAnaliseCompatibilidade", "&Melhor Colaborador por Função",
     "Colaboradores mais compatíveis com uma função",
     81, "", "",
     "TfrmAnaliseCompatibilidadePorArea", 0, nullptr, nullptr},
    {"actRelAniver", "&Com Foto",
     "Aniversariantes com foto",
     82, "", "",
     "TfrmRelatorioAniversariantes", 0, nullptr, nullptr},
    {"actMelhorFuncaoColaborador", "&Melhor Função para o Colaborador",
     "Funções mais compatíveis com um colaborador",
     83, "", "",
     "TfrmMelhorFuncaoColaborador", 0, nullptr, nullptr},
    {"actConstituirEquipe", "C&onstituir Equipe",
     "Montagem de equipes por compatibilidade de perfil",
     84, "", "",
     "TfrmConstituirEquipe", Opcao::ParaFechaConexao, nullptr, nullptr},
    {"actRelFerias", "&Colaborador",
     "Férias por colaborador",
     85, "", "",
     "TfrmRelatorioFerias", 0, nullptr, nullptr},
    {"actDataBaseConfig", "&Configurar Banco de Dados Offline",
     "Cópia local dos dados da empresa",
     86, "", "",
     "TfrmConfigurarBancoOffline", 0, nullptr, nullptr},
    {"actGerarBotaoCurriculumVitae", "Link C&adastro de Curriculum Vitae",
     "Link de cadastro de currículo no site de recrutamento",
     87, "", "",
     "TfrmGerarBotaoCadastroCurriculumVitae", 0, nullptr, nullptr},
    {"actCurriculoCadastrado", "C&urriculum Vitae Cadastrados",
     "Currículos cadastrados no site de recrutamento",
     88, "", "",
     "TfrmCurriculoCadastrado", 0, nullptr, nullptr},
    {"actFeriasEquipe", "&Equipe",
     "Férias por equipe",
     89, "", "",
     "TfrmRelatorioFerias2", 0, nullptr, nullptr},
    {"actFeriasAtual", "",
     "Colaboradores em férias",
     90, "", "",
     "TfrmFeriasAtual", 0, nullptr, nullptr},
    {"actAplicarCriterio", "&Aplicar Critério de Avaliação",
     "Aplicação dos critérios de avaliação aos candidatos",
     91, "", "",
     "TfrmSelectCandidato", 0, nullptr, nullptr},
    {"actOrganograma", "Organograma",
     "Organograma dos cargos",
     92, "", "",
     "TfrmOrganograma", 0, nullptr, nullptr},
    {"actRenovarTreinamentos", "&Renovar Treinamentos",
     "Renovação dos treinamentos vencidos",
     93, "", "",
     "TfrmRenovarTreinamento", 0, nullptr, nullptr},
    {"actRelAniversarioEquipe", "Equipe",
     "Aniversariantes por equipe",
     94, "", "",
     "TfrmRelAniversarioEquipe", Opcao::SemConexao, nullptr, nullptr},
    {"actImportCol", "&Importar Colaborador",
     "Importação dos códigos de ponto dos colaboradores",
     95, "", "",
     "TfrmImportarColaboradores", Opcao::SemConexao, nullptr, nullptr},
    {"actImportPontos", "&Importar Pontos",
     "Importação das marcações de ponto",
     96, "", "",
     "TfrmImportarHorarios", Opcao::SemConexao, nullptr, nullptr},
    {"actPontos", "Gestão de Pontos",
     "Espelho de ponto dos colaboradores",
     97, "", "",
     "TfrmEspelhoPontoColaborador", Opcao::SemConexao, nullptr, nullptr},
};

// The position in this list is the image number of the command row: actSobre has image 75, and
// entry 75 is the Info glyph in 0x2980b9. Inserting or removing an entry in the middle shifts the
// icons of all later commands, so add new ones at the end together with their row. An entry has
// one glyph and colour, or two such pairs, as actEmpresaFilial with Building and Plus. Colours are
// 0xRRGGBB and opaque: 0x2f6db5 is red 47, green 109, blue 181. The trailing comments are there
// for checking by eye; no code reads them.
const QVector<platform::ui::IconSpec> kIcones = {
    {Glyph::OrgChart, QColor(0x2f6db5)}, // 0 actOcupacoes
    {Glyph::People, QColor(0x2f6db5)}, // 1 actColaborador
    {Glyph::Team, QColor(0x2f6db5)}, // 2 actEquipe
    {Glyph::Gift, QColor(0x2f6db5)}, // 3 actBeneficio
    {Glyph::Map, QColor(0x2f6db5)}, // 4 actCadastroLocalTrabalho
    {Glyph::Flag, QColor(0x2f6db5)}, // 5 actFeriado
    {Glyph::Building, QColor(0x2f6db5), Glyph::Plus, QColor(0x2e8b57)}, // 6 actEmpresaFilial
    {Glyph::Box, QColor(0x2f6db5), Glyph::Pencil, QColor(0xc8961e)}, // 7 actCategoria
    {Glyph::Book, QColor(0x2f6db5)}, // 8 actCHA
    {Glyph::Scales, QColor(0x2f6db5)}, // 9 actCriterioAvaliacao
    {Glyph::Box, QColor(0x2e8b57)}, // 10 actControleEstoque
    {Glyph::Warning, QColor(0xc8961e)}, // 11 actGestaoOcorrências
    {Glyph::Calendar, QColor(0x2e8b57), Glyph::Star, QColor(0xc8961e)}, // 12 actGestaoFerias
    {Glyph::Calendar, QColor(0x2f6db5)}, // 13 actCalendario
    {Glyph::Person, QColor(0x2e8b57), Glyph::Search, QColor(0x2f6db5)}, // 14 actProcessoSelecaoCandidato
    {Glyph::Money, QColor(0xc8961e)}, // 15 actFolhaPagamento
    {Glyph::Document, QColor(0xc8961e), Glyph::Money, QColor(0x2e8b57)}, // 16 actRelatorioHolerite
    {Glyph::Chart, QColor(0xc8961e), Glyph::Money, QColor(0x2e8b57)}, // 17 actResumoFinanceiroPagamento
    {Glyph::ArrowUp, QColor(0x2e8b57), Glyph::Money, QColor(0xc8961e)}, // 18 actReajusteSalarial
    {Glyph::Money, QColor(0x2f6db5), Glyph::Clock, QColor(0xc8961e)}, // 19 actGestaoEmprestimo
    {Glyph::Card, QColor(0xc8961e)}, // 20 actBudget
    {Glyph::Target, QColor(0x2e8b57), Glyph::Plus, QColor(0x2f6db5)}, // 21 actCriarAcompanhamento
    {Glyph::Target, QColor(0xc0392b)}, // 22 actDesenvolvimentoEquipes
    {Glyph::Person, QColor(0x8e44ad), Glyph::Star, QColor(0xc8961e)}, // 23 actPerfilIdealFuncao
    {Glyph::Stethoscope, QColor(0xc0392b)}, // 24 actCadastroExame
    {Glyph::Medical, QColor(0xc0392b)}, // 25 actCadastroClinica
    {Glyph::Heart, QColor(0xc0392b), Glyph::Check, QColor(0x2e8b57)}, // 26 actGestaoMedicinaOcupacional
    {Glyph::Star, QColor(0x8e44ad)}, // 27 actAvaliacaoDesempenho
    {Glyph::Check, QColor(0x8e44ad)}, // 28 actFormatoRespostas
    {Glyph::Flag, QColor(0x8e44ad), Glyph::Star, QColor(0xc8961e)}, // 29 actMVV
    {Glyph::Mail, QColor(0x6b7580), Glyph::Gear, QColor(0x6b7580)}, // 30 actNotificacaoConf
    {Glyph::Building, QColor(0x6b7580)}, // 31 actDadosEmpresa
    {Glyph::Document, QColor(0x16a085), Glyph::Star, QColor(0xc8961e)}, // 32 actDesempenhoColaborador
    {Glyph::Shirt, QColor(0x16a085)}, // 33 actRelComprovanteEntregaUniforme
    {Glyph::Shield, QColor(0x16a085), Glyph::Check, QColor(0x2e8b57)}, // 34 actRelComprovanteEntregaEPI
    {Glyph::Person, QColor(0xc0392b), Glyph::Document, QColor(0x16a085)}, // 35 actRelDesligamento
    {Glyph::Document, QColor(0x16a085), Glyph::Search, QColor(0x2f6db5)}, // 36 actRelatorioExperienciaAnalise
    {Glyph::Clock, QColor(0x16a085)}, // 37 actRelatorioFolhaPontoMensal
    {Glyph::Truck, QColor(0xd35400)}, // 38 actMovimentacaoEstoque
    {Glyph::Shield, QColor(0xd35400), Glyph::Document, QColor(0x16a085)}, // 39 actRelEntregaEPI
    {Glyph::Shield, QColor(0xd35400), Glyph::Clock, QColor(0xc0392b)}, // 40 actRelVencimentoEPI
    {Glyph::Box, QColor(0xd35400), Glyph::Warning, QColor(0xc8961e)}, // 41 actAbaixoEstoqueMinimo
    {Glyph::Map, QColor(0xd35400)}, // 42 actRelLocalTrabalho
    {Glyph::Book, QColor(0xd35400), Glyph::Clock, QColor(0xc0392b)}, // 43 actRelVencimentoTreinamento
    {Glyph::Clock, QColor(0xd35400), Glyph::Person, QColor(0x2f6db5)}, // 44 actVencimentoExperiencia
    {Glyph::Card, QColor(0xd35400), Glyph::Clock, QColor(0xc0392b)}, // 45 actRelCNH
    {Glyph::Chart, QColor(0x8e44ad), Glyph::Clock, QColor(0xc0392b)}, // 46 actRelAprVencendo
    {Glyph::Warning, QColor(0xd35400), Glyph::Document, QColor(0x16a085)}, // 47 actOcorrencia
    {Glyph::Warning, QColor(0xd35400), Glyph::Chart, QColor(0x2f6db5)}, // 48 actOcorrenciasResumo
    {Glyph::Heart, QColor(0xd35400), Glyph::Warning, QColor(0xc8961e)}, // 49 actRelatorioPlanoSaudeVencido
    {Glyph::Document, QColor(0xd35400), Glyph::Person, QColor(0x2f6db5)}, // 50 actExtrato
    {Glyph::Mail, QColor(0xd35400), Glyph::Person, QColor(0x2f6db5)}, // 51 actContatoComFoto
    {Glyph::Mail, QColor(0xd35400)}, // 52 actRelColaboradorSemFoto
    {Glyph::People, QColor(0x8e44ad), Glyph::Check, QColor(0x2e8b57)}, // 53 actRelColaboradorMapeado
    {Glyph::Team, QColor(0xd35400), Glyph::Document, QColor(0x16a085)}, // 54 actRelatorioEquipe
    {Glyph::Cake, QColor(0xd35400)}, // 55 actAniversarios
    {Glyph::Money, QColor(0xd35400), Glyph::Person, QColor(0x2f6db5)}, // 56 actRelResumoFinanceiroCol
    {Glyph::Money, QColor(0xd35400), Glyph::Team, QColor(0x2f6db5)}, // 57 actRelatorioFinanceiroEquipe
    {Glyph::Card, QColor(0xd35400), Glyph::Search, QColor(0x2f6db5)}, // 58 actRelatorioBudget
    {Glyph::Money, QColor(0xd35400), Glyph::Clock, QColor(0xc8961e)}, // 59 actRelEmprestimoParcelas
    {Glyph::Gift, QColor(0xd35400), Glyph::People, QColor(0x2f6db5)}, // 60 actBeneficios
    {Glyph::Chart, QColor(0xd35400), Glyph::Team, QColor(0x2f6db5)}, // 61 actRelEstatisticaEquipe
    {Glyph::Refresh, QColor(0xd35400), Glyph::People, QColor(0x2f6db5)}, // 62 actRelRotatividadeColaborador
    {Glyph::Document, QColor(0xd35400), Glyph::Check, QColor(0x2e8b57)}, // 63 actRelResponsabilidadeColaborador
    {Glyph::Scales, QColor(0xd35400), Glyph::Person, QColor(0x2f6db5)}, // 64 actCompatibilidadeCHR
    {Glyph::Chart, QColor(0xd35400), Glyph::Refresh, QColor(0x2e8b57)}, // 65 actRelatorioGraficoRotatividade
    {Glyph::ArrowUp, QColor(0xd35400), Glyph::Warning, QColor(0xc8961e)}, // 66 actColSemPlano
    {Glyph::ArrowUp, QColor(0xd35400), Glyph::Clock, QColor(0xc0392b)}, // 67 actRelPlanoCarreira
    {Glyph::ArrowUp, QColor(0xd35400), Glyph::Check, QColor(0x2e8b57)}, // 68 actRelPlanoCarreiraAvanco
    {Glyph::OrgChart, QColor(0xd35400), Glyph::Document, QColor(0x16a085)}, // 69 actDetalhePlano
    {Glyph::Calendar, QColor(0xd35400), Glyph::Clock, QColor(0xc0392b)}, // 70 actRelatorioFeriasVencimento
    {Glyph::Calendar, QColor(0xd35400), Glyph::Pencil, QColor(0xc8961e)}, // 71 actRelatorioFeriasProgramacao
    {Glyph::Lock, QColor(0x34495e), Glyph::People, QColor(0x2f6db5)}, // 72 actGrupoAcesso
    {Glyph::Person, QColor(0x34495e), Glyph::Plus, QColor(0x2e8b57)}, // 73 actCadastrarUsuario
    {Glyph::Key, QColor(0xc8961e)}, // 74 actTrocarSenha
    {Glyph::Info, QColor(0x2980b9)}, // 75 actSobre
    {Glyph::Refresh, QColor(0x2980b9)}, // 76 actVerificaAtualizacao
    {Glyph::Book, QColor(0x2e8b57), Glyph::People, QColor(0x2f6db5)}, // 77 actTreinamento
    {Glyph::Calendar, QColor(0x2e8b57), Glyph::People, QColor(0x2f6db5)}, // 78 actFeriasColetivas
    {Glyph::Card, QColor(0xd35400), Glyph::Team, QColor(0x2f6db5)}, // 79 actRelCNHEquipe
    {Glyph::Card, QColor(0xd35400), Glyph::Person, QColor(0x2f6db5)}, // 80 actCNHColaborador
    {Glyph::Person, QColor(0x8e44ad), Glyph::Target, QColor(0x2e8b57)}, // 81 actAnaliseCompatibilidade
    {Glyph::Cake, QColor(0xd35400), Glyph::Person, QColor(0x2f6db5)}, // 82 actRelAniver
    {Glyph::Target, QColor(0x8e44ad), Glyph::Person, QColor(0x2f6db5)}, // 83 actMelhorFuncaoColaborador
    {Glyph::Team, QColor(0x8e44ad), Glyph::Plus, QColor(0x2e8b57)}, // 84 actConstituirEquipe
    {Glyph::Calendar, QColor(0xd35400), Glyph::Person, QColor(0x2f6db5)}, // 85 actRelFerias
    {Glyph::Database, QColor(0x6b7580), Glyph::Gear, QColor(0x6b7580)}, // 86 actDataBaseConfig
    {Glyph::Link, QColor(0x2f6db5)}, // 87 actGerarBotaoCurriculumVitae
    {Glyph::Document, QColor(0x2f6db5), Glyph::Person, QColor(0x2e8b57)}, // 88 actCurriculoCadastrado
    {Glyph::Calendar, QColor(0xd35400), Glyph::Team, QColor(0x2f6db5)}, // 89 actFeriasEquipe
    {Glyph::Calendar, QColor(0x2e8b57), Glyph::Check, QColor(0x2e8b57)}, // 90 actFeriasAtual
    {Glyph::Scales, QColor(0x8e44ad), Glyph::Check, QColor(0x2e8b57)}, // 91 actAplicarCriterio
    {Glyph::OrgChart, QColor(0x2e8b57)}, // 92 actOrganograma
    {Glyph::Book, QColor(0x2e8b57), Glyph::Refresh, QColor(0x2e8b57)}, // 93 actRenovarTreinamentos
    {Glyph::Cake, QColor(0xd35400), Glyph::Team, QColor(0x2f6db5)}, // 94 actRelAniversarioEquipe
    {Glyph::Import, QColor(0x2f6db5), Glyph::Person, QColor(0x2f6db5)}, // 95 actImportCol
    {Glyph::Import, QColor(0x2e8b57), Glyph::Clock, QColor(0xc8961e)}, // 96 actImportPontos
    {Glyph::Clock, QColor(0x2e8b57), Glyph::Person, QColor(0x2f6db5)}, // 97 actPontos
};

} // namespace

// Gives the whole table in its written order, in which the row position equals the image number, 0
// to 97. Code that walks the rows can therefore pair them with IconesComandos by either value.
const QVector<Comando>& TabelaComandos()
{
    // Returned by reference to a constant that lives until the program ends, so callers may keep
    // pointers to its rows. The table is built during static initialisation; don't call this from
    // the initialiser of a static object in another source file, because the order between files
    // isn't fixed.
    return kComandos;
}

// Finds a row by its action name, which is the key of the table. The form class can't serve as
// key: TfrmRelatorioColaboradoresAdmitidos, for one, appears under both actContatoComFoto and
// actRelColaboradorSemFoto. The result points into the table itself, so the caller must not delete
// it.
const Comando* ProcuraComando(const QString& acao)
{
    // A plain scan from the top, which is enough for about a hundred rows. Should two rows ever
    // share an action name, the first one would win and the second could not be reached from here,
    // so keep the names unique.
    for (const Comando& c : kComandos)
        if (QString::fromUtf8(c.acao).compare(acao, Qt::CaseInsensitive) == 0)
            return &c;
    // An unknown name, or an empty one, ends here. Callers must test for null before passing the
    // row on, as ExecutaComando takes a reference.
    return nullptr;
}

// Gives the icon descriptions, not finished pictures; a caller draws them and indexes the result
// with the image number of the row.
const QVector<platform::ui::IconSpec>& IconesComandos()
{
    // The same constant object on each call, with the same lifetime and start-up rule as the
    // command table.
    return kIcones;
}

// Lists the ribbon's tabs and their groups in order. A tab with several groups repeats its name on
// consecutive entries, as Gestão does with Principal, Financeiro and Outros. The first two parts
// of every ribbon place in the command table match a pair listed here: "Gestão/Financeiro" belongs
// to the fourth entry. A place with a new tab or group therefore needs an entry here too, spelled
// the same, accents included.
const QVector<GrupoFaixa>& EstruturaFaixa()
{
    // Built on the first call and kept from then on, so this list, unlike the command table,
    // doesn't depend on the order of static initialisation.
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
    // The reference stays valid for the rest of the run, because the list is static and constant.
    return estrutura;
}

// Gives the top-level names of the application menu, in order. They are the first parts of the
// menu places in the command table, and they differ from the ribbon tabs in one point: Financeiro
// is an entry of its own here but a group of the Gestão tab there. So actFolhaPagamento has the
// ribbon place "Gestão/Financeiro" and the menu place "Financeiro".
const QStringList& EntradasMenuAplicacao()
{
    // A menu place whose first part is missing from this list would have no top entry to match, so
    // extend both together. Submenus such as "Gestão/Férias" aren't listed; they exist just in the
    // places of the rows.
    static const QStringList entradas = {
        QStringLiteral("Cadastro"), QStringLiteral("Gestão"), QStringLiteral("Financeiro"),
        QStringLiteral("Medicina Ocupacional"), QStringLiteral("Avaliação"), QStringLiteral("Configurações"),
        QStringLiteral("Formulários Padronizados"), QStringLiteral("Relatórios"), QStringLiteral("Usuário"),
        QStringLiteral("Ajuda"),
    };
    // Shared by all callers and constant; whoever needs a changed list must copy it.
    return entradas;
}

// Runs one command from start to finish and returns after its form has closed, except for
// SemEspera rows. For actSobre, whose options are 0, the path is: check the connection, build the
// form, drop the hourglass, show the form modally, bring the hourglass back, find no after-close
// step, delete the form. The caller gets no result: a refused connection, a cancelled form and a
// reported error all look the same from outside.
void ExecutaComando(const Comando& comando, TfrmPrincipal& principal)
{
    // In an optional so that the hourglass can be dropped and raised again midway; in_place raises
    // it at once. Being declared first, it is destroyed last, so on the normal path the form is
    // still deleted under the hourglass, and early returns restore the cursor without further
    // code.
    std::optional<platform::ui::CursorGuard> ampulheta(std::in_place);
    // A QPointer turns null by itself when the dialog is destroyed elsewhere, for instance by a
    // form that deletes itself on closing. That keeps the cleanup below from deleting it twice. It
    // must be declared before the guard that refers to it.
    QPointer<QDialog> form;
    // The form goes however the command ends (unless it was left to run on its own).
    struct Libera {
        // A reference, not a copy: the guard is built while the pointer is still null and has to
        // see the form assigned later.
        QPointer<QDialog>& form;
        // False from the start, so that a form is deleted unless a branch explicitly asks to keep
        // it; early returns and exceptions need no code of their own.
        bool manter = false;
        // Runs after the catch blocks, as the guard lives outside the try. While an error message
        // is on screen, the form that caused it still exists.
        ~Libera()
        {
            // Deleting null does nothing, which covers the commands that ended before a form was
            // built and the factory that threw. The delete is immediate, not deleteLater, so the
            // form is gone once ExecutaComando has returned.
            if (!manter)
                delete form.data();
        }
    } libera{form};
    // Restarts the connection-closing timer however the command ends.
    struct Timer {
        // Null means that this command didn't stop the timer, so the destructor must leave it
        // alone. Starting it regardless would reset its countdown on every command.
        QTimer* timer = nullptr;
        // This guard is declared after the form's guard and is thus destroyed before it: the timer
        // is running again by the time the form is deleted.
        ~Timer()
        {
            // start() without an argument reuses the timer's interval and counts from zero, so the
            // connection gets a full interval after the form has closed, whatever time had passed
            // before.
            if (timer)
                timer->start();
        }
    } timerParado;
    // The guards stand before the try so that they outlive it and still work when a handler below
    // runs.
    try {
        // Rows with SemConexao skip the check altogether, because the left side is tested first.
        // For the others a false answer ends the command quietly: no form and no after-close step.
        // The check comes before the factory so that a form can rely on the connection while it is
        // being built.
        if (!(comando.opcoes & Opcao::SemConexao) && !VerificaConexao(principal.objectName()))
            return;
        // Most rows have no factory, and calling a null pointer would crash. Such a command ends
        // without a message, and its after-close step doesn't run either.
        if (!comando.fabrica)
            return;
        // For forms that must not lose the connection while they are open; actConstituirEquipe is
        // the row that asks for it. Options are bits, so one row can combine several.
        if (comando.opcoes & Opcao::ParaFechaConexao) {
            // Stopped before the factory is called, so the timer can't fire while the form is
            // being built or during its own event loop.
            principal.tmrFechaConexao->stop();
            // From here on the guard owes a restart, even if the factory throws. The timer is
            // started at the end whether or not it was active before.
            timerParado.timer = principal.tmrFechaConexao;
        }
        // The factory receives the main window and returns a dialog that this function then owns.
        // Forms with ImprimeAoCriar do their work during this call, since they are not shown
        // afterwards.
        form = comando.fabrica(&principal);
        // A factory may decline by returning null. The command then ends silently, without its
        // after-close step, and the guards undo the rest.
        if (!form)
            return;
        // Tested before the modal part, because a form of this kind goes on after the command has
        // ended. The hourglass falls when the function returns.
        if (comando.opcoes & Opcao::SemEspera) {
            // Hands the form over: from now on nothing here deletes it, so it must see to its own
            // end.
            libera.manter = true;
            // Leaves before the after-close step, so a step given to a SemEspera row would never
            // be called. If the row also stopped the connection timer, the timer starts again now
            // and not when the form closes.
            return;
        }
        // An ImprimeAoCriar row goes straight on from the factory: the form is never shown by this
        // function, the hourglass stays up, the after-close step still runs and the form is then
        // deleted. With SemConexao | ImprimeAoCriar the connection check is left out as well.
        if (!(comando.opcoes & Opcao::ImprimeAoCriar)) {
            // The user works in the form with the normal cursor; the hourglass returns
            // for the steps that follow.
            ampulheta.reset();
            // Blocks in an event loop of its own until the form closes, so timers and other events
            // of the program go on meanwhile. The return value is ignored on purpose of the steps:
            // they run after a cancel as after an accept, since a form may have saved data before
            // it was closed.
            form->exec();
            // Raises a new guard in the emptied optional. If exec() throws, this line isn't
            // reached and the cursor simply stays normal.
            ampulheta.emplace();
        }
        // A null step is usual. The step is reached by shown and by ImprimeAoCriar forms alike,
        // and it gets the main window, not the form, so it can't depend on what was chosen there.
        // The handler for Abort that follows is empty: an aborted command ends without any
        // message, while the guards still clean up.
        if (comando.depois)
            comando.depois(principal);
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        // Must come before the message, or the user would have to answer it under an hourglass.
        // Resetting an optional that is already empty, as after a failure inside exec(), does
        // nothing.
        ampulheta.reset();
        // The main window is the parent, not the form, which may not exist if the factory failed.
        // The error ends here: the caller isn't told, and the program goes on with the form
        // deleted and a stopped timer running again.
        platform::ui::Mensagem::aviso(e, &principal);
    }
}
